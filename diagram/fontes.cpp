/*
 * Loads the bundled faces once and hands out fonts with hinting and kerning off, plus a fixed
 * device to measure them on. RegistreFontes comes first: the family name it stores feeds the
 * default fonts and also marks the loading as done.
 */
#include "diagram/fontes.h"

#include <QFontDatabase>
#include <QImage>
#include <QStringList>

namespace qx {

namespace {
QString familia;
}

bool RegistreFontes(QString* erro) {
    if (!familia.isEmpty()) return true;
    const QStringList arquivos = {QStringLiteral(":/fonts/DejaVuSans.ttf"),
                                  QStringLiteral(":/fonts/DejaVuSans-Bold.ttf")};
    QString nome;
    for (const QString& arquivo : arquivos) {
        const int id = QFontDatabase::addApplicationFont(arquivo);
        const QStringList familias = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (familias.isEmpty()) {
            if (erro) *erro = QStringLiteral("Não foi possível carregar a fonte embutida %1").arg(arquivo);
            return false;
        }
        if (nome.isEmpty()) nome = familias.first();
    }
    // Stored after both files have loaded: a failure leaves it empty, so the next call tries again
    // instead of reporting success.
    familia = nome;
    return true;
}

QString FamiliaPadrao() {
    return familia;
}

QFont FonteDeLayout(QFont fonte) {
    fonte.setHintingPreference(QFont::PreferNoHinting);
    fonte.setKerning(false);
    return fonte;
}

QFont FontePadrao() {
    // Every diagram object starts with it: built once per family and shared.
    static QString familiaDaFonte;
    static QFont fonte;
    const QString nome = familia.isEmpty() ? QStringLiteral("DejaVu Sans") : familia;
    // Rebuilt when the family changes, so a font asked for before registration does not linger
    // under another name.
    if (familiaDaFonte.isNull() || nome != familiaDaFonte) {
        QFont nova(nome);
        nova.setPixelSize(11);
        fonte = FonteDeLayout(nova);
        familiaDaFonte = nome;
    }
    return fonte;
}

QFont FonteNegrito() {
    QFont fonte = FontePadrao();
    fonte.setBold(true);
    return fonte;
}

QPaintDevice* DispositivoDeMedida() {
    // QImage's default resolution is 3780 dots per metre, i.e. 96 dpi.
    static QImage dispositivo(1, 1, QImage::Format_ARGB32_Premultiplied);
    return &dispositivo;
}

} // namespace qx
