#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

class TModelo;
class TMngTemplate;
class TTabela;
class TCampo;

// One line the generator wrote to the operation log; Erro marks the red ones.
struct TLinhaFisico {
    QString Texto;
    bool Erro = true;
};

// What one generation gives the DDL viewer.
struct TResultadoFisico {
    QStringList Textos;   // the script's texts in order; a text holding CR LF spans several lines
    QString Script;       // Textos joined by CR LF
    bool Erro = false;    // an inconsistency was found
    QStringList Palavras; // keyword list of the viewer
    QList<TLinhaFisico> Log;
};

// The physical schema generator: turns a logical model into an SQL DDL script worded by a conversion
// template. Inconsistencies go into the script as SQL comments and into the model's log, and set Erro.
// Every name of the model reaches the script as an SQL identifier (qx::NomeSQL).
class TGeradorFisico {
public:
    TGeradorFisico(TModelo& modelo, TMngTemplate& mngT);

    // Builds the whole script, starting from Seq 0 and empty lists.
    TResultadoFisico Gere();

    int Seq() const { return FSeq; }
    bool Erro() const { return FErro; }
    const QStringList& TabelasJa() const { return FTabelasJa; }
    const QList<TCampo*>& LstNoFK() const { return FLstNoFK; }

    // The steps of a generation, in the words of the template.
    QString DefaultCuringas(const QString& txt);
    QString GetConvert(const QString& grp, const QString& cmp) const;
    QString GeraConstraintNome(const QString& nTabela, const QString& cmpEnv, const QString& tp);
    QString TextoDeTabela(const QString& pattern, TTabela* Tab);
    QString GetTableCampos(TTabela* Tab);
    QString GeraConstraints(TTabela* Tab, bool isPK);
    // Takes the first field of Lst and the fields grouped with it out of Lst; their column list in the
    // order of the referenced keys. `envolvidos` receives their names joined by ",".
    QString getFKforTabLst(QList<TCampo*>& Lst, TTabela* Tab, QString* envolvidos = nullptr);
    QString ProcesseImpossivelFK();
    static QString RetireUltimaVirgula(const QString& text);

    // Tables in script order: by cOrdem from 1 to the number of tables, then the rest in component order
    // (a repeated or out-of-range cOrdem is logged).
    QList<TTabela*> OrdemDasTabelas();

private:
    void Registre(const QString& texto, bool erro);
    bool JaEscrita(const QString& nome) const;
    // The translation of a field's type; an empty result is an inconsistency.
    QString TipoTraduzido(TTabela* Tab, TCampo* F);
    QString RestricaoFK(TTabela* Tab, QList<TCampo*>& Lst, bool dentro);
    // The words of a column constraint: the translation of the template's complement entry, or `padrao`;
    // empty when the field's expanded complement `jaEscrito` already holds them.
    QString RestricaoDeColuna(const QString& complemento, const QString& padrao, const QString& jaEscrito,
                              const QString& nomeCampo, const QString& nomeTabela);
    void FalhaSemOrigem(TTabela* Tab, TCampo* F);

    TModelo& FModelo;
    TMngTemplate& FMngT;
    int FSeq = 0;
    QStringList FTabelasJa;
    QSet<QString> FJaEscritas; // FTabelasJa case-folded
    bool FErro = false;
    QList<TCampo*> FLstNoFK;
    QList<TLinhaFisico> FLog;
};

namespace qx {

// Fields of a table that make columns (no separators), in order.
QList<TCampo*> CamposDeTabela(const TTabela* Tab);
// Key fields among them.
QList<TCampo*> ChavesDeTabela(const TTabela* Tab);

// Replaces wildcards in one pass, left to right: inserted values are never scanned again.
QString TroqueCuringas(const QString& texto, std::initializer_list<std::pair<QString, QString>> pares);

// What the command "Gerar Esquema Físico" does around the generator: ApureToConvert on the template (the
// model's own when null) with the model's values, the generation, then RessetToNormal.
TResultadoFisico GereEsquemaFisico(TModelo& modelo, TMngTemplate* mngT = nullptr);

} // namespace qx
