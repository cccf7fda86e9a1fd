// The part of the element every diagram object writes into the model file: identity, bounds, font,
// attributes, hidden attributes, texts and attached objects (each kind appends its own children after these,
// uXmlEscrita_objetos.cpp), and the vocabulary of values the file's elements share.

#include "diagram/att.h"
#include "diagram/base.h"
#include "diagram/ligacao.h"
#include "model/mer.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"

namespace qx {

// Values go into the tree as child elements that carry their text in a "Valor" attribute; numbers
// and booleans are turned into text first and passed on to the string form. GeraXMLDaBase creates
// an object's element under `pai`, fills it in a fixed order and returns it, so that the caller
// can append more children. Attributes go back through GeraXML, so nested ones take the same path
// as top-level objects. Links are written apart, by GeraXMLLigacoes, into an element the caller
// chooses.
void EscrevaValor(TXmlNo* pai, const QString& nome, const QString& valor) {
    pai->NovoFilho(nome)->SetAtributo(QStringLiteral("Valor"), valor);
}

void EscrevaValor(TXmlNo* pai, const QString& nome, qint64 valor) {
    EscrevaValor(pai, nome, QString::number(valor));
}

void EscrevaLogico(TXmlNo* pai, const QString& nome, bool valor) {
    EscrevaValor(pai, nome, TextoLogico(valor));
}

// Bold and italic together give "[fsBold,fsItalic]"; no style gives "[]", which LeiaEstiloFonte
// reads back as 0.
QString TextoEstiloFonte(TFontStyles s) {
    QStringList nomes;
    if (s & fsBold) nomes << QStringLiteral("fsBold");
    if (s & fsItalic) nomes << QStringLiteral("fsItalic");
    if (s & fsUnderline) nomes << QStringLiteral("fsUnderline");
    if (s & fsStrikeOut) nomes << QStringLiteral("fsStrikeOut");
    return QLatin1Char('[') + nomes.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Brackets are optional and spaces around a name are dropped, so "[fsBold, fsItalic]" sets both
// bits. Names are matched with their case, and an unknown one is ignored without failing.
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

namespace qx {

TXmlNo* GeraXMLDaBase(TBase& b, TXmlNo* pai) {
    // The class name loses its first letter to become the element's name: "TRelacao" is written as
    // "Relacao".
    TXmlNo* e = pai->NovoFilho(b.ClassName().mid(1));
    e->SetAtributo(QStringLiteral("nome"), b.Nome());
    e->SetAtributo(QStringLiteral("id"), QString::number(b.OID()));
    EscrevaValor(e, QStringLiteral("Left"), b.Left());
    EscrevaValor(e, QStringLiteral("Top"), b.Top());
    EscrevaValor(e, QStringLiteral("Width"), b.Width());
    EscrevaValor(e, QStringLiteral("Height"), b.Height());

    TXmlNo* fonte = e->NovoFilho(QStringLiteral("Fonte"));
    const QFont& f = b.Canvas().Font();
    const QFont padrao = FonteDoModelo();
    // One difference in family, size, style or colour is enough to write all four values. With
    // default true they are left out, and the reader then keeps the font the object has.
    const bool igual = f.family() == padrao.family() && f.pixelSize() == padrao.pixelSize() &&
                       b.FontStyles() == EstiloDe(padrao) && b.Canvas().FontColor == QColor(Qt::black);
    fonte->SetAtributo(QStringLiteral("default"), TextoLogico(igual));
    if (!igual) {
        EscrevaValor(fonte, QStringLiteral("FonteNome"), f.family());
        EscrevaValor(fonte, QStringLiteral("FonteTamanho"), PixelsParaPontos(f.pixelSize()));
        EscrevaValor(fonte, QStringLiteral("FonteEstilo"), TextoEstiloFonte(b.FontStyles()));
        EscrevaValor(fonte, QStringLiteral("FonteCor"), CorParaTColor(b.Canvas().FontColor));
    }

    // An object outside a model, or in a logical one, gets neither element; the reader looks for
    // them in conceptual models only.
    if (b.Modelo() && b.Modelo()->TipoDeModelo() == TTipoDeModelo::Conceitual) {
        TXmlNo* atributos = e->NovoFilho(QStringLiteral("Atributos"));
        for (TBase* atributo : b.Atributos())
            GeraXML(*atributo, atributos);
        GeraXMLOcultos(b.Ocultos(), e->NovoFilho(QStringLiteral("AtributosOcultos")));
    }
    e->NovoFilho(QStringLiteral("Dicionario"))->SetTexto(b.Dicionario());
    EscrevaLogico(e, QStringLiteral("Nula"), b.Nula());
    e->NovoFilho(QStringLiteral("Observacao"))->SetTexto(b.Observacoes());
    e->NovoFilho(QStringLiteral("Futuro"))->SetTexto(b.Futuro());
    // Attached objects are stored by identifier alone, not nested here.
    TXmlNo* anexos = e->NovoFilho(QStringLiteral("Anexos"));
    for (TBase* anexo : b.Anexos())
        anexos->NovoFilho(QStringLiteral("id"))
            ->SetAtributo(QStringLiteral("valor"), QString::number(anexo->OID()));
    return e;
}

void GeraXMLLigacoes(TBase& b, TXmlNo* no) {
    for (TLigacao* ligacao : b.Ligacoes()) {
        // A link whose Ponta is this very object is left out of its element.
        if (ligacao->Ponta != &b) GeraXMLLigacao(ligacao, no);
    }
}

} // namespace qx
