// Image files of a rendered model: JPEG through libjpeg, BMP written by hand.

#include "output/imagem.h"

#include "model/uArquivo.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return: it jumps back to the encoder
// with the message kept here.
struct TErroJpeg {
    // Must stay the first member: libjpeg only knows a pointer to it, and SaiaComErro casts that
    // pointer back to the whole struct.
    jpeg_error_mgr Padrao;
    std::jmp_buf Volta;
    char Mensagem[JMSG_LENGTH_MAX];
};

// The message is formatted before the jump, while info still holds the error's details. Comprima
// must have called setjmp and still be running.
void SaiaComErro(j_common_ptr info) {
    auto* erro = reinterpret_cast<TErroJpeg*>(info->err);
    (*info->err->format_message)(info, erro->Mensagem);
    std::longjmp(erro->Volta, 1);
}

// Replaces the library's default, which prints to stderr.
void IgnoreMensagem(j_common_ptr) {}

// Compressed bytes go into a growing byte array.
struct TDestinoJpeg {
    // First member for the same reason as in TErroJpeg: the callbacks cast info->dest back to this
    // struct.
    jpeg_destination_mgr Padrao;
    QByteArray* Saida;
    JOCTET Bloco[16384];
};

void InicieDestino(j_compress_ptr info) {
    auto* d = reinterpret_cast<TDestinoJpeg*>(info->dest);
    d->Padrao.next_output_byte = d->Bloco;
    d->Padrao.free_in_buffer = sizeof d->Bloco;
}

// Called when the block is full, so all 16384 bytes are taken whatever free_in_buffer says. TRUE
// tells libjpeg that the space is free again; FALSE would suspend the compression.
boolean EsvazieDestino(j_compress_ptr info) {
    auto* d = reinterpret_cast<TDestinoJpeg*>(info->dest);
    d->Saida->append(reinterpret_cast<const char*>(d->Bloco), qsizetype(sizeof d->Bloco));
    d->Padrao.next_output_byte = d->Bloco;
    d->Padrao.free_in_buffer = sizeof d->Bloco;
    return TRUE;
}

// Appends the last, partly filled block: with 16000 bytes still free, 384 are written.
void TermineDestino(j_compress_ptr info) {
    auto* d = reinterpret_cast<TDestinoJpeg*>(info->dest);
    const size_t usados = sizeof d->Bloco - d->Padrao.free_in_buffer;
    d->Saida->append(reinterpret_cast<const char*>(d->Bloco), qsizetype(usados));
}

// The encoder proper; only plain data lives in this frame, so the jump back from libjpeg skips no destructor.
bool Comprima(const QImage& rgb, int qualidade, QByteArray& saida, char* mensagem, size_t tamanho) {
    jpeg_compress_struct info;
    TErroJpeg erro;
    TDestinoJpeg destino;
    // The error manager has to be in place before jpeg_create_compress, which can itself report an
    // error.
    info.err = jpeg_std_error(&erro.Padrao);
    erro.Padrao.error_exit = SaiaComErro;
    erro.Padrao.output_message = IgnoreMensagem;
    destino.Saida = &saida;
    destino.Padrao.init_destination = InicieDestino;
    destino.Padrao.empty_output_buffer = EsvazieDestino;
    destino.Padrao.term_destination = TermineDestino;
    // Gives 0 on the direct pass and 1 when SaiaComErro jumps back. Bytes already appended to
    // saida are left for the caller to clear.
    if (setjmp(erro.Volta)) {
        std::snprintf(mensagem, tamanho, "%s", erro.Mensagem);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // Set after jpeg_create_compress, which zeroes the struct apart from a few fields and would
    // wipe the pointer.
    info.dest = &destino.Padrao;
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so the input description must come before it, and
    // the quality and sampling changes after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, qualidade, TRUE);
    // At 90 the default 2x2 sampling stays, halving the colour resolution both ways; at 91 every
    // component gets 1x1.
    if (qualidade > 90) {
        // No chroma subsampling: thin coloured lines of a diagram stay sharp.
        for (int i = 0; i < info.num_components; ++i) {
            info.comp_info[i].h_samp_factor = 1;
            info.comp_info[i].v_samp_factor = 1;
        }
    }
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        auto* linha = const_cast<JSAMPLE*>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &linha, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Low byte first, as BMP requires, whatever the host's byte order: 0x1234 becomes 34 12.
void Escreva16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void Escreva32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

} // namespace

namespace qx {

bool CodifiqueJpeg(const QImage& imagem, int qualidade, QByteArray& saida, QString* erro) {
    saida.clear();
    if (imagem.isNull() || imagem.width() > JPEG_MAX_DIMENSION || imagem.height() > JPEG_MAX_DIMENSION) {
        if (erro) *erro = QStringLiteral("imagem vazia ou grande demais para JPEG");
        return false;
    }
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB888);
    char mensagem[JMSG_LENGTH_MAX] = {};
    // Quality outside the range is pulled in, so 0 becomes 1 and 150 becomes 100.
    if (!Comprima(rgb, std::clamp(qualidade, 1, 100), saida, mensagem, sizeof mensagem)) {
        // Drops the blocks written before the failure, so the caller never gets a truncated JPEG.
        saida.clear();
        if (erro) *erro = QString::fromLocal8Bit(mensagem);
        return false;
    }
    return true;
}

QByteArray CodifiqueBmp(const QImage& imagem) {
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB888);
    const quint32 w = quint32(rgb.width());
    const quint32 h = quint32(rgb.height());
    // Row size rounded up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const quint32 linha = (w * 3 + 3) & ~3u;
    const quint32 dados = linha * h;
    QByteArray b;
    b.reserve(qsizetype(54 + dados));
    // File header.
    b.append("BM", 2);
    // The pixels start at byte 54, after the 14-byte file header and the 40-byte info header.
    Escreva32(b, 54 + dados);
    Escreva32(b, 0);
    Escreva32(b, 54);
    // BITMAPINFOHEADER: 24 bits, no compression, 3780 pixels a metre (96 dpi).
    Escreva32(b, 40);
    Escreva32(b, w);
    // A positive height declares bottom-up rows, so the loop below must run from the last row to
    // the first.
    Escreva32(b, h);
    Escreva16(b, 1);
    Escreva16(b, 24);
    Escreva32(b, 0);
    Escreva32(b, dados);
    Escreva32(b, 3780);
    Escreva32(b, 3780);
    Escreva32(b, 0);
    Escreva32(b, 0);
    for (int y = int(h) - 1; y >= 0; --y) {
        const uchar* p = rgb.constScanLine(y);
        const qsizetype inicio = b.size();
        for (quint32 x = 0; x < w; ++x) {
            // RGB888 holds red, green, blue; BMP wants blue first.
            b.append(char(p[3 * x + 2]));
            b.append(char(p[3 * x + 1]));
            b.append(char(p[3 * x]));
        }
        // Fills the row up to linha: one zero byte for a width of 5, none for a width of 4.
        b.append(QByteArray(qsizetype(linha) - (b.size() - inicio), '\0'));
    }
    return b;
}

bool GraveJpeg(const QImage& imagem, const QString& arq, QString* erro) {
    QByteArray bytes;
    // The file is touched only once the encoding has succeeded. Quality 100 also keeps the colour
    // at full resolution.
    if (!CodifiqueJpeg(imagem, 100, bytes, erro)) return false;
    return GraveArquivo(arq, bytes, erro);
}

bool GraveBmp(const QImage& imagem, const QString& arq, QString* erro) {
    // CodifiqueBmp has no failure result: a null image would give bare headers with zero width and
    // height.
    if (imagem.isNull()) {
        if (erro) *erro = QStringLiteral("imagem vazia");
        return false;
    }
    return GraveArquivo(arq, CodifiqueBmp(imagem), erro);
}

} // namespace qx
