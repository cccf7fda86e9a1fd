#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>

class TCampo;
class TTabela;

// A key to values map for keys that almost always hold one value: the first value of each key sits in a
// plain hash (no node of its own), the rest, if any, in a multi-hash beside it. Holds each (key, value) pair
// once.
template <typename K, typename V> class TIndiceQuaseUnico {
public:
    void insert(const K& chave, V valor) {
        auto it = FPrimeiros.find(chave);
        if (it == FPrimeiros.end())
            FPrimeiros.insert(chave, valor);
        else if (it.value() != valor && !FDemais.contains(chave, valor))
            FDemais.insert(chave, valor);
    }
    // Takes the pair out; another value of the key, if any, becomes its first.
    void remove(const K& chave, V valor) {
        auto it = FPrimeiros.find(chave);
        if (it == FPrimeiros.end()) return;
        if (it.value() != valor) {
            FDemais.remove(chave, valor);
            return;
        }
        auto outro = FDemais.find(chave);
        if (outro == FDemais.end()) {
            FPrimeiros.erase(it);
            return;
        }
        it.value() = outro.value();
        FDemais.erase(outro);
    }
    void remove(const K& chave) {
        FPrimeiros.remove(chave);
        FDemais.remove(chave);
    }
    // Every value of the key, its first first.
    template <typename F> void Percorra(const K& chave, F&& f) const {
        auto it = FPrimeiros.constFind(chave);
        if (it == FPrimeiros.cend()) return;
        f(it.value());
        for (auto d = FDemais.constFind(chave); d != FDemais.cend() && d.key() == chave; ++d)
            f(d.value());
    }
    QList<V> values(const K& chave) const {
        QList<V> lista;
        Percorra(chave, [&lista](V v) { lista.append(v); });
        return lista;
    }
    void clear() {
        FPrimeiros.clear();
        FDemais.clear();
    }

private:
    QHash<K, V> FPrimeiros;
    QMultiHash<K, V> FDemais;
};

// Who points at each table and field of a model: the fields a table owns, the foreign keys naming a table
// or a field as their origin, the conversion's key pointers, and the tables listing a field. A table or a
// field going away, or a key being swapped, reaches its referrers here instead of walking the model.
class TReferencias {
public:
    QMultiHash<const TTabela*, TCampo*> Dono;
    QMultiHash<const TTabela*, TCampo*> TabOri;
    QMultiHash<const TCampo*, TCampo*> CampoOri;
    QMultiHash<const TCampo*, TCampo*> CampoKey;
    TIndiceQuaseUnico<const TCampo*, TTabela*> Lista;

    template <typename A, typename D>
    static void Troque(QMultiHash<const A*, D*>& refs, const A* antigo, const A* novo, D* de) {
        if (antigo == novo) return;
        if (antigo) refs.remove(antigo, de);
        if (novo) refs.insert(novo, de);
    }
    void Limpe() {
        Dono.clear();
        TabOri.clear();
        CampoOri.clear();
        CampoKey.clear();
        Lista.clear();
    }
};
