#pragma once

#include "conversion/uFisicoPadrao.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

class TModelo;
class TMngTemplate;
class TMngTemplateItem;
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

// One foreign key of a table: its fields placed in the order of the fields they reference, which are the
// referenced table's primary key or a set of its unique fields. Erro holds the log lines of an
// inconsistent one, which is written as a comment beside its table.
struct TChaveEstrangeira {
    TTabela* Tabela = nullptr;
    TTabela* Origem = nullptr;
    QList<TCampo*> Campos;
    QList<TCampo*> Referenciados;
    QStringList Erro;
};

// The physical schema generator: turns a logical model into an SQL DDL script worded by a conversion
// template. Inconsistencies go into the script as SQL comments, never inside a statement, and into the
// model's log, and set Erro. Every name of the model reaches the script as an SQL identifier (qx::NomeSQL, in
// the template's quotes).
class TGeradorFisico {
public:
    TGeradorFisico(TModelo& modelo, TMngTemplate& mngT);

    // Builds the whole script, starting from Seq 0 and empty lists.
    TResultadoFisico Gere();

    // Whether the template's patterns and entries are made ready once per generation (the default) or each
    // use replaces every wildcard in turn and searches the entries; both write the same script and log.
    void SetPreparado(bool v) { FPreparado = v; }

    int Seq() const { return FSeq; }
    bool Erro() const { return FErro; }
    const QStringList& TabelasJa() const { return FTabelasJa; }
    const QList<TChaveEstrangeira*>& LstNoFK() const { return FLstNoFK; }

    // The steps of a generation, in the words of the template.
    QString DefaultCuringas(const QString& txt);
    QString GetConvert(const QString& grp, const QString& cmp) const;
    // " CONSTRAINT name " (a blank without naming), the name unique in the script and within the limit.
    QString GeraConstraintNome(const QString& nTabela, const QString& cmpEnv, const QString& tp);
    QString TextoDeTabela(const QString& pattern, TTabela* Tab);
    QString GetTableCampos(TTabela* Tab);
    QString GeraConstraints(TTabela* Tab, bool isPK);
    QString ProcesseImpossivelFK();
    static QString RetireUltimaVirgula(const QString& text);

    // Tables in script order: by cOrdem from 1 to the number of tables, then the rest in component order
    // (a repeated or out-of-range cOrdem is logged).
    QList<TTabela*> OrdemDasTabelas();

    // The foreign keys of a table: its foreign-key fields grouped by referenced table, in field order; a
    // field whose referenced field already appears in the current group starts the next group.
    static QList<TChaveEstrangeira> AgrupeChaves(TTabela* Tab);

private:
    // The ways a pattern is used; each prepares its own wildcards.
    enum class TUso {
        Tabela,
        TabelaComComplemento,
        ComplementoDeTabela,
        ComplementoDeCampo,
        NomeDeRestricao,
        Separador,
        Restricao
    };
    // The field pattern made ready for a field with or without a complement, a not-null and a unique
    // constraint; a pattern without the wildcard of a constraint gets its words at the end.
    struct TPadraoCampo {
        TPadraoFisico Padrao;
        bool ObrigatorioNoFim = false;
        bool UnicoNoFim = false;
    };

    // The pattern with the sequence's next number and the wildcards' values.
    QString Troque(TUso uso, const QString& padrao, std::initializer_list<std::pair<QString, QString>> pares);
    template <typename F> const TPadraoFisico& Padrao(TUso uso, const QString& padrao, F prepare);
    const TPadraoCampo& PadraoDeCampo(bool semComplemento, bool semObrigatorio, bool semUnico);
    // The template's entry of a group, the first when several share the value.
    const TMngTemplateItem* Item(const QString& campo, const QString& grupo) const;

    void Registre(const QString& texto, bool erro);
    bool JaEscrita(const QString& nome) const;
    // The translation of a field's type; an empty result, or a type of the model that is not a plain type
    // expression, is an inconsistency (`valido` false for the latter: the column becomes a comment).
    QString TipoTraduzido(TTabela* Tab, TCampo* F, bool& valido);
    // A type's entry in the template and whether it is a plain type expression, worked out once per type.
    struct TTipoConhecido {
        const TMngTemplateItem* Item = nullptr;
        bool Simples = false;
    };
    TTipoConhecido TipoConhecido(const QString& tipo);
    // The words of a column constraint: the translation of the template's complement entry, or `padrao`;
    // empty when the field's expanded complement `jaEscrito` already holds them.
    QString RestricaoDeColuna(const QString& complemento, const QString& padrao, const QString& jaEscrito,
                              const QString& nomeCampo, const QString& nomeTabela);
    // Groups every table's foreign keys, logs the inconsistent ones, and gathers the sets of unique fields
    // that foreign keys reference.
    void AnaliseChaves(const QList<TTabela*>& tabelas);
    // The table constraints UNIQUE(...) of the sets of fields that are unique together.
    QList<QList<TCampo*>> UnicosCompostos(TTabela* Tab) const;
    QString RestricaoFK(TChaveEstrangeira* fk, bool dentro);
    // A name of the model as an identifier, in the template's quotes.
    QString NomeSQL(const QString& nome) const;
    // " ON UPDATE ..." and " ON DELETE ..." of a foreign key; an action the template refuses is left out
    // and reported.
    QString Acoes(const TChaveEstrangeira* fk);
    // A constraint name no other constraint or table of the script has, within the template's limit.
    QString NomeLivre(const QString& nome);
    // The comments written beside a table for its inconsistent foreign keys.
    QString ComentariosDeFK(TTabela* Tab) const;

    TModelo& FModelo;
    TMngTemplate& FMngT;
    int FSeq = 0;
    QStringList FTabelasJa;
    QSet<QString> FJaEscritas; // FTabelasJa case-folded
    bool FErro = false;
    QList<TChaveEstrangeira*> FLstNoFK;
    QList<TLinhaFisico> FLog;
    // Every table's foreign keys, kept where they were made (LstNoFK points at them).
    std::deque<TChaveEstrangeira> FTodasAsChaves;
    QHash<TTabela*, QList<TChaveEstrangeira*>> FChaves;
    // Per referenced table, the sets of its unique fields that some foreign key references.
    QHash<TTabela*, QList<QList<TCampo*>>> FReferenciados;
    // Names taken by tables and constraints, case-folded.
    QSet<QString> FNomesUsados;
    bool FPreparado = true;
    // Made ready during one generation.
    std::map<std::pair<TUso, QString>, TPadraoFisico> FPadroes;
    std::optional<TPadraoCampo> FPadroesCampo[8];
    QHash<QString, QHash<QString, const TMngTemplateItem*>> FItens;
    QHash<QString, TTipoConhecido> FTipos;
};

namespace qx {

// Fields of a table that make columns (no separators), in order.
QList<TCampo*> CamposDeTabela(const TTabela* Tab);
// Key fields among them.
QList<TCampo*> ChavesDeTabela(const TTabela* Tab);

// Replaces wildcards in one pass, left to right: inserted values are never scanned again.
QString TroqueCuringas(const QString& texto, std::initializer_list<std::pair<QString, QString>> pares);

// A type as the model may write it into a script: words, digits and blanks with at most one parenthesised
// list of numbers ("NUMERIC(10,2)", "DOUBLE PRECISION").
bool EhTipoSimples(const QString& tipo);

// What the command "Gerar Esquema Físico" does around the generator: ApureToConvert on the template (the
// model's own when null) with the model's values, the generation, then RessetToNormal.
TResultadoFisico GereEsquemaFisico(TModelo& modelo, TMngTemplate* mngT = nullptr);

} // namespace qx
