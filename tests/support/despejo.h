#pragma once

// A textual dump of a logical model (tables, fields with their keys and origins, table links with their
// codes), which tests compare instead of file bytes.

#include "diagram/cardinalidade.h"
#include "diagram/ligacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"

#include <QString>
#include <QStringList>

namespace qxtest {

// The type as a field shows it: a type with "( )" takes the precision in the brackets.
inline QString TipoExibido(const TCampo* campo) {
    const QString tipo = campo->Tipo();
    const qsizetype marca = tipo.indexOf(QStringLiteral("( )"));
    if (marca < 0) return tipo;
    return tipo.left(marca).trimmed() + QLatin1Char('(') + campo->Precisao() + QLatin1Char(')');
}

// Tables (with their fields) and then table links, in the model's order, one per line:
//   Table
//     field: TYPE [PK, FK Origin.field, UQ, NN]   (UQ: Único, NN: Obrigatório)
//   Link: TableA (1,1) -- TableB (0,n)
inline QString Despejo(TModelo& m) {
    QStringList linhas;
    QStringList ligacoes;
    for (TBase* objeto : m.Objetos()) {
        if (auto* tabela = dynamic_cast<TTabela*>(objeto)) {
            linhas.append(tabela->Nome());
            for (TCampo* campo : tabela->Campos()) {
                if (!campo) continue;
                campo->CampoOrigem(); // resolves what a file left pending
                QStringList marcas;
                if (campo->IsKey()) marcas.append(QStringLiteral("PK"));
                if (campo->IsFKey()) {
                    const TCampo* origem = campo->CampoDeOrigem();
                    marcas.append(origem && origem->Dono() ? QStringLiteral("FK ") + origem->Dono()->Nome() +
                                                                 QLatin1Char('.') + origem->Nome()
                                                           : QStringLiteral("FK"));
                }
                if (campo->Unico()) marcas.append(QStringLiteral("UQ"));
                if (campo->Obrigatorio()) marcas.append(QStringLiteral("NN"));
                QString linha =
                    QStringLiteral("  ") + campo->Nome() + QStringLiteral(": ") + TipoExibido(campo);
                if (!marcas.isEmpty())
                    linha += QStringLiteral(" [") + marcas.join(QStringLiteral(", ")) + ']';
                linhas.append(linha);
            }
        } else if (auto* liga = dynamic_cast<TLigaTabela*>(objeto)) {
            const auto ponta = [liga](int i) {
                const TTabela* t = liga->Tabela(i);
                return (t ? t->Nome() : QStringLiteral("?")) + QLatin1Char(' ') +
                       qx::TextoCardinalidade(liga->Ligacoes()[i]->Cardinalidade());
            };
            ligacoes.append(liga->Ligacoes().size() == 2 ? liga->Nome() + QStringLiteral(": ") + ponta(0) +
                                                               QStringLiteral(" -- ") + ponta(1)
                                                         : liga->Nome() + QStringLiteral(": ?"));
        }
    }
    linhas.append(ligacoes);
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace qxtest
