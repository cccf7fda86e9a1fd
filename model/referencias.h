#pragma once

#include <QMultiHash>

class TCampo;
class TTabela;

// Who points at each table and field of a model: the fields a table owns, the foreign keys naming a table
// or a field as their origin, the conversion's key pointers, and the tables listing a field. A table or a
// field going away, or a key being swapped, reaches its referrers here instead of walking the model.
class TReferencias {
public:
    QMultiHash<const TTabela*, TCampo*> Dono;
    QMultiHash<const TTabela*, TCampo*> TabOri;
    QMultiHash<const TCampo*, TCampo*> CampoOri;
    QMultiHash<const TCampo*, TCampo*> CampoKey;
    QMultiHash<const TCampo*, TTabela*> Lista;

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
