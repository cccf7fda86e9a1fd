#pragma once

// Small helpers shared by the tests of the binary model file and of the undo snapshots.

#include "diagram/base.h"
#include "diagram/entidade.h"
#include "model/mer.h"
#include "model/uFluxo.h"

#include <QList>
#include <QPair>
#include <QString>

namespace qxtest {

// The model's objects of one kind, in creation order.
template <typename T> QList<T*> DoTipo(const TModelo& m) {
    QList<T*> lista;
    for (TBase* b : m.Objetos()) {
        if (auto* t = dynamic_cast<T*>(b)) lista << t;
    }
    return lista;
}

inline TBase* PorNome(const TModelo& m, const QString& nome) {
    for (TBase* b : m.Objetos()) {
        if (b->Nome() == nome) return b;
    }
    return nullptr;
}

inline TEntidade* Entidade(TModelo& m, const QString& nome, int left, int top) {
    auto* e = new TEntidade(&m);
    e->SetNome(nome);
    e->SetBounds(left, top, 102, 66);
    return e;
}

// A stream with the model's record and one object of `classe` with integer properties.
inline QByteArray FluxoComObjeto(const QString& classe, const QList<QPair<QString, int>>& propriedades) {
    TEscritorFluxo w;
    w.EscrevaAssinatura();
    w.InicieComponente(QStringLiteral("TModelo"));
    w.EscrevaFimDeLista();
    w.InicieComponente(classe);
    for (const auto& [nome, valor] : propriedades)
        w.Propriedade(nome, valor);
    w.EscrevaFimDeLista();
    w.EscrevaFimDeLista();
    w.EscrevaFimDeLista();
    return w.Dados();
}

} // namespace qxtest
