#pragma once

#include "diagram/base.h"
#include "diagram/codigos.h"

#include <QFont>
#include <QString>

class TXmlNo;
class TLigacao;
class TConjPAtt;
class TAtributoOculto;

// Small pieces of the model file's vocabulary, shared by the writers of every kind of object.
namespace qx {

// Identifiers stored in a file are below this, in both formats; readers refuse larger ones.
constexpr int LimiteDeIdentificador = 1 << 30;

// The version every file is written with, whatever version the model was read from.
inline QString VersaoDosArquivos() {
    return QStringLiteral("2.0.0");
}

// A child element `nome` whose attribute "Valor" holds the value.
void EscrevaValor(TXmlNo* pai, const QString& nome, const QString& valor);
void EscrevaValor(TXmlNo* pai, const QString& nome, qint64 valor);
void EscrevaLogico(TXmlNo* pai, const QString& nome, bool valor);
// The "Valor" attribute of the first child named `nome` ("" when absent), and its typed readings; the
// typed ones leave `valor` alone and return false when the child is absent or the text is not of the type.
QString LeiaValor(const TXmlNo* pai, const QString& nome);
bool LeiaValorInteiro(const TXmlNo* pai, const QString& nome, int& valor);
bool LeiaValorLogico(const TXmlNo* pai, const QString& nome, bool& valor);
// Text content of the first child named `nome` ("" when absent).
QString LeiaTexto(const TXmlNo* pai, const QString& nome);

// Font styles as a bracketed list: "[]", "[fsBold]", "[fsBold,fsItalic]".
QString TextoEstiloFonte(TFontStyles s);
TFontStyles LeiaEstiloFonte(const QString& texto);
TFontStyles EstiloDe(const QFont& fonte);
// The model's own font, which objects compare theirs with ("default" in the file).
QFont FonteDoModelo();

// The "Ligacao" element of one link, written by the object that owns it.
void GeraXMLLigacao(const TLigacao* ligacao, TXmlNo* pai);

// Appends the object's element (its kind's, with everything below it) under `pai` and returns it.
TXmlNo* GeraXML(TBase& objeto, TXmlNo* pai);
// The part of that element every kind writes first; the kind's own children follow.
TXmlNo* GeraXMLDaBase(TBase& objeto, TXmlNo* pai);
// The "Ligacao" element of each of the object's links whose Ponta is not the object: every link is written
// once, by the object at its Pai end.
void GeraXMLLigacoes(TBase& objeto, TXmlNo* no);

// The hidden attributes' fragment: one "AtributoOculto" element per entry (uXmlOcultos.cpp). Reading takes
// the children of `no` as new entries (of the set, or as children of `at`); false on an element it cannot
// read, the entries read before it staying.
void GeraXMLOcultos(const TConjPAtt& conjunto, TXmlNo* no);
TXmlNo* GeraXMLOculto(const TAtributoOculto& at, TXmlNo* pai);
bool LeiaXMLOcultos(TConjPAtt& conjunto, const TXmlNo* no);
bool LeiaXMLOculto(TAtributoOculto& at, const TXmlNo* no);

// Section of the root (1-based among its element children) that holds a top-level object of a model of that
// type, 0 for an object no section holds.
int SecaoDoObjeto(const TBase* objeto, TTipoDeModelo tipoDeModelo);

} // namespace qx
