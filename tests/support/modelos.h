#pragma once

// Small models with every kind of object, built through the objects' own operations, shared by the tests
// of the model files.

#include "diagram/base.h"
#include "model/mer.h"

#include <QList>
#include <QStringList>

class TCampo;
class TTabela;

namespace qxtest {

// A model that remembers the objects its click handler received and the errors it reported.
class ModeloGravador : public TModelo {
public:
    QList<quint64> Clicados;
    QStringList Erros;
    ModeloGravador() {
        onErro = [this](TBase*, const QString& texto, int) { Erros.append(texto); };
    }
    void TrateClique(TBase* objeto) override {
        Clicados.append(objeto->Handle());
        TModelo::TrateClique(objeto);
    }
};

// A new object of type T named `nome`, its top-left at (left, top), at the size the object gives itself.
template <typename T> T* NovoObjeto(TModelo& m, const QString& nome, int left, int top) {
    auto* x = new T(&m);
    x->SetNome(nome);
    x->SetBounds(left, top, x->Width(), x->Height());
    return x;
}

// Entities with attributes of every kind (plain, identifier, multivalued, optional, composite with two
// sub-attributes) and a hidden composite attribute, a relationship with two labelled links, an
// associative entity related to an entity, a self-relationship, a specialization with two sub-entities and a
// framed text note. Texts include characters outside Latin-1.
void MonteConceitual(TModelo& m);

// A new field at the end of the table, a key or not.
TCampo* NovoCampo(TModelo& m, TTabela* t, const QString& nome, const QString& tipo, bool chave = false);

// Two tables with keys, a foreign key with its origin, a separator, a table link with labels, a note and
// template entries.
void MonteLogico(TModelo& m);

} // namespace qxtest
