// The element every diagram object writes into the model file: identity, bounds, font, attributes,
// hidden attributes, texts and attached objects. Each kind appends its own children after these.

#include "diagram/att.h"
#include "diagram/base.h"
#include "diagram/ligacao.h"
#include "model/mer.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"

namespace qx {

void EscrevaValor(TXmlNo* pai, const QString& nome, const QString& valor) {
    pai->NovoFilho(nome)->SetAtributo(QStringLiteral("Valor"), valor);
}

void EscrevaValor(TXmlNo* pai, const QString& nome, qint64 valor) {
    EscrevaValor(pai, nome, QString::number(valor));
}

void EscrevaLogico(TXmlNo* pai, const QString& nome, bool valor) {
    EscrevaValor(pai, nome, TextoLogico(valor));
}

QString TextoEstiloFonte(TFontStyles s) {
    QStringList nomes;
    if (s & fsBold) nomes << QStringLiteral("fsBold");
    if (s & fsItalic) nomes << QStringLiteral("fsItalic");
    if (s & fsUnderline) nomes << QStringLiteral("fsUnderline");
    if (s & fsStrikeOut) nomes << QStringLiteral("fsStrikeOut");
    return QLatin1Char('[') + nomes.join(QLatin1Char(',')) + QLatin1Char(']');
}

TFontStyles LeiaEstiloFonte(const QString& texto) {
    TFontStyles s = 0;
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1Char('['))) t.remove(0, 1);
    if (t.endsWith(QLatin1Char(']'))) t.chop(1);
    for (const QString& nome : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString n = nome.trimmed();
        if (n == QLatin1String("fsBold")) s |= fsBold;
        if (n == QLatin1String("fsItalic")) s |= fsItalic;
        if (n == QLatin1String("fsUnderline")) s |= fsUnderline;
        if (n == QLatin1String("fsStrikeOut")) s |= fsStrikeOut;
    }
    return s;
}

} // namespace qx

TXmlNo* TBase::GeraXML(TXmlNo* pai) {
    TXmlNo* e = pai->NovoFilho(ClassName().mid(1));
    e->SetAtributo(QStringLiteral("nome"), FNome);
    e->SetAtributo(QStringLiteral("id"), QString::number(FOID));
    qx::EscrevaValor(e, QStringLiteral("Left"), Left());
    qx::EscrevaValor(e, QStringLiteral("Top"), Top());
    qx::EscrevaValor(e, QStringLiteral("Width"), Width());
    qx::EscrevaValor(e, QStringLiteral("Height"), Height());

    TXmlNo* fonte = e->NovoFilho(QStringLiteral("Fonte"));
    const QFont& f = FCanvas.Font();
    const QFont padrao = qx::FonteDoModelo();
    const bool igual = f.family() == padrao.family() && f.pixelSize() == padrao.pixelSize() &&
                       FontStyles() == qx::EstiloDe(padrao) && FCanvas.FontColor == QColor(Qt::black);
    fonte->SetAtributo(QStringLiteral("default"), qx::TextoLogico(igual));
    if (!igual) {
        qx::EscrevaValor(fonte, QStringLiteral("FonteNome"), f.family());
        qx::EscrevaValor(fonte, QStringLiteral("FonteTamanho"), qx::PixelsParaPontos(f.pixelSize()));
        qx::EscrevaValor(fonte, QStringLiteral("FonteEstilo"), qx::TextoEstiloFonte(FontStyles()));
        qx::EscrevaValor(fonte, QStringLiteral("FonteCor"), qx::CorParaTColor(FCanvas.FontColor));
    }

    if (FModelo && FModelo->TipoDeModelo() == 0) {
        TXmlNo* atributos = e->NovoFilho(QStringLiteral("Atributos"));
        for (TBase* atributo : std::as_const(FAtributos))
            atributo->GeraXML(atributos);
        FAOcultos->GeraXML(e->NovoFilho(QStringLiteral("AtributosOcultos")));
    }
    e->NovoFilho(QStringLiteral("Dicionario"))->SetTexto(FDicionario);
    qx::EscrevaLogico(e, QStringLiteral("Nula"), FNula);
    e->NovoFilho(QStringLiteral("Observacao"))->SetTexto(FObservacoes);
    e->NovoFilho(QStringLiteral("Futuro"))->SetTexto(FFuturo);
    TXmlNo* anexos = e->NovoFilho(QStringLiteral("Anexos"));
    for (TBase* anexo : std::as_const(FAnexos))
        anexos->NovoFilho(QStringLiteral("id"))
            ->SetAtributo(QStringLiteral("valor"), QString::number(anexo->OID()));
    return e;
}

void TBase::GeraXMLLigacoes(TXmlNo* no) {
    for (TLigacao* ligacao : std::as_const(FLigacoes)) {
        if (ligacao->Ponta != this) qx::GeraXMLLigacao(ligacao, no);
    }
}
