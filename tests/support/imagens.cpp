/*
 * Decodes JPEG bytes into an RGB888 image and measures how far two images differ. LeiaJpeg turns
 * away empty input and hands the rest to Decodifique, where libjpeg's fatal errors come back
 * through a long jump instead of ending the process. Diferenca takes two images from anywhere and
 * brings both to RGB888 first.
 */
#include "tests/support/imagens.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace qxtest {

namespace {
struct TErro {
    // Must stay the first member: libjpeg hands back a pointer to this part, and Saia casts it to
    // the whole TErro.
    jpeg_error_mgr Padrao;
    std::jmp_buf Volta;
};

void Saia(j_common_ptr info) {
    std::longjmp(reinterpret_cast<TErro*>(info->err)->Volta, 1);
}

// Only plain data in this frame: libjpeg's errors jump back into it.
bool Decodifique(const QByteArray& bytes, QImage& imagem) {
    jpeg_decompress_struct info;
    TErro erro;
    info.err = jpeg_std_error(&erro.Padrao);
    erro.Padrao.error_exit = Saia;
    // Zero on the first pass; an error later in the decoding returns here with 1.
    if (setjmp(erro.Volta)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Takes effect only between the header and the start; grey files also come out as three
    // channels.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    imagem = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW linha = imagem.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &linha, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

QImage LeiaJpeg(const QByteArray& bytes) {
    QImage imagem;
    if (bytes.isEmpty() || !Decodifique(bytes, imagem)) return QImage();
    return imagem;
}

double Diferenca(const QImage& a, const QImage& b) {
    // Different sizes, or two null images, count as the greatest difference.
    if (a.size() != b.size() || a.isNull()) return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double soma = 0;
    for (int l = 0; l < x.height(); ++l) {
        const uchar* p = x.constScanLine(l);
        const uchar* q = y.constScanLine(l);
        // Scan lines may end in padding, so only the 3 * width colour bytes are compared.
        for (int i = 0; i < 3 * x.width(); ++i)
            soma += std::abs(int(p[i]) - int(q[i]));
    }
    return soma / (3.0 * x.width() * x.height());
}

} // namespace qxtest
