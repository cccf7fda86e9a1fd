#pragma once

#include "diagram/codigos.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

class TModelo;
class TBase;
class TAtributo;
class TAtributoOculto;
class TTabela;
class TCampo;
class TEntidade;
class TEspecializacao;
class TEntidadeAssoss;
class TMaxRelacao;
class TVisual;

// How a conversion ended.
enum class TFimConversao : int {
    Concluida = 0, // every pass ran
    Cancelada = 1, // the user cancelled a question, or a pass refused the model's structure
    Sistema = 2,   // an internal failure stopped it
};

// The kinds of question a conversion asks.
enum class TTipoQuestao : int {
    AtributoComposto,          // composite or multivalued attribute: own table or fields
    AtributoOpcional,          // optional attribute: own table or field
    OcultoComposto,            // the same for a hidden attribute
    OcultoOpcional,            //
    AutoRelacionamento,        // recursive reference or table of its own
    FundirTabelas,             // (1,1)-(0,1): add keys or merge the tables
    AdicionarChaves,           // which way the keys go, or a table for the relationship
    AtributosDoRelacionamento, // which table receives the relationship's attributes
    Especializacao,            // strategy of a specialization
    EspecializacaoRefazer,     // the same question again, without the strategy that was refused
    EntidadeSemAtributos,      // whether a specialized entity without attributes keeps a table
};

namespace qx {
// Stable names of the kinds ("atributo-composto", "auto-relacionamento", ...) for answer files and
// transcripts.
QString NomeDoTipoDeQuestao(TTipoQuestao tipo);
// The kind of a name; false for an unknown name.
bool TipoDeQuestaoPorNome(const QString& nome, TTipoQuestao& tipo);
// The text of the option that accepts every further suggestion.
QString OpcaoAceitarTodas();
// N when X has no field of that name (letter case ignored), else N followed by the first free number.
QString NomeDeCampoLivre(const TTabela* X, const QString& N);
} // namespace qx

// One question of a conversion as data, handed to the question callback besides its two texts.
struct TQuestao {
    TTipoQuestao Tipo = TTipoQuestao::AtributoComposto;
    // What the question is about: the attribute, self-relationship, relationship, specialization or entity
    // (null for a hidden attribute, which is `Oculto`), and for attributes their owner.
    TBase* Objeto = nullptr;
    TAtributoOculto* Oculto = nullptr;
    TBase* Dono = nullptr;
    // How answer files and transcripts name the object: "owner.attribute" for attributes, the object's
    // name otherwise.
    QString Referencia;
    QString Texto; // the situation, lines separated by CR
    // The options without their letters; the last one accepts every further suggestion.
    QStringList Opcoes;
    int Sugestao = 0;
    int Topico = 0;            // help topic: 0 none, 1 specializations, 2 relationships
    int Numero = 0;            // 1 for the first question of the conversion
    bool Automatica = false;   // answered with its suggestion without being shown (accept-all in force)
    bool AceitouTodas = false; // the answer was the accept-all option (the suggestion was taken)

    int AceitarTodas() const { return static_cast<int>(Opcoes.size()) - 1; }
};

// One run of the conversion from a conceptual model into an empty logical model: the passes in their order,
// the question protocol and the operations the passes share. Lives for one call of ExportarParaLogico.
//
// Keys are complete before anything copies them: the tables of attributes get their foreign keys once every
// pass that gives an entity its key has run (specializations, multiple inheritance, weak entities and
// associative entities), relationships are converted after the ones that complete their participants' keys,
// and self-relationships come last.
class TConversao {
public:
    // Fills `oModelo`, an empty logical model, from the conceptual model `origem`, asking through
    // origem.onQuestao; the outcome goes to the log, to origem.onErro and, when given, to `fim`. Always true.
    static bool ExportarParaLogico(TModelo& origem, TModelo* oModelo, TFimConversao* fim = nullptr);
    // A new logical model in the workspace, filled by the conversion of `origem` (how it ended goes to
    // `fim`); null when the model cannot be created.
    static TModelo* ExportarParaLogico(TVisual& visual, TModelo* origem, TFimConversao* fim = nullptr);

    TConversao(TModelo& origem, TModelo& destino);
    TConversao(const TConversao&) = delete;
    TConversao& operator=(const TConversao&) = delete;

    // Runs the passes; the first that returns false skips the rest.
    TFimConversao Execute();

    // The passes, in the order they run (conversion/uConvEntidades.cpp, uConvEspecializacoes.cpp,
    // uConvRelacoes.cpp, uConversao.cpp). Each returns false to stop the conversion (a question cancelled,
    // a structure refused, or an internal failure marked by Falhe).
    //
    // One table per entity of every kind, named and placed as the entity, associated both ways.
    bool ExportarEntidades();
    // Each entity's attributes and hidden attributes into its table; the tables made for them wait in
    // FTabelasDeAtributos for the entity's whole key.
    bool ExportarAtributosDasEntidades();
    // Each specialization, generalizations first, by the strategy the user picks: 0 a table per entity, 1
    // one table for the hierarchy, 2 tables for the specialized entities only. False on a cycle.
    bool ExportarEspecializacoes();
    // Each entity with more than one generalization is keyed by the first one's key and references the
    // others (ReestruturarEntidade).
    bool ReestruturarHerancaMultipla();
    // Each relationship once (ConvertaRelacionamento), in the model's order.
    bool ExportarRelacionamentos();
    // An associative entity whose relationship was not converted keeps its own table; the others joined
    // their relationship's table already (FundaAssociativa).
    bool ExportarEntidadesAssociativas();
    // The tables waiting in FTabelasDeAtributos get their foreign keys to their owner's whole key.
    bool LigarTabelasDeAtributos();
    // Each self-relationship: a reference of the entity's table to itself, or a table of its own with two
    // references to it.
    bool ExportarAutoRelacionamentos();
    // Copies the text notes, with their colour, frame, alignment and bounds.
    bool ExportarTextos();
    // In creation order: each foreign key takes the field it references (AssumaCampoChave); each table
    // marked Excluir (strategy 2) passes its table links on to its descendants' tables, with the same
    // codes, and goes when nothing else holds it (Interferencia 0).
    bool FinalizarExportacao();

private:
    // How the fields copied from a key are marked.
    struct TCopia {
        bool Chave = false;       // part of the destination's key
        bool Unico = false;       // unique together (a one-to-one reference)
        bool Obrigatorio = false; // never null (a participation with minimum 1)
    };
    // A table made for an entity's attribute, waiting for the entity's key.
    struct TTabelaDeAtributo {
        TBase* Dono;
        TTabela* Tabela;
        bool Unico; // one row per owner (a single-valued attribute)
    };

    // ---- shared (uConversao.cpp)
    // Asks the question through the source model's onQuestao: its options (accept-all appended here) are
    // offered lettered; `ResultadoSugestao` brings the suggestion and takes the answer, -1 for cancel.
    void Questionar(TQuestao& questao, int& ResultadoSugestao);
    // Asks a question with these options (Questionar); false when it was cancelled.
    bool Pergunte(TQuestao& questao, const QStringList& opcoes, int& resposta);
    TQuestao Questao(TTipoQuestao tipo, TBase* objeto, const QString& texto, int topico) const;
    void Log(const QString& texto);
    // Marks an internal failure: the conversion stops "by the system".
    bool Falhe();
    // The table an object of the source model was converted into, if it still exists.
    TTabela* TabelaDe(TBase* objeto) const;
    // The fields that identify an entity's instances: its table's key, or the unique fields that hold its
    // key in a table another entity's key identifies (after a one-to-one merge).
    QList<TCampo*> ChavesDe(TBase* E) const;
    // A new table on the target with a name no other table there has (the name, then name_1, name_2...).
    TTabela* NovaTabela(const QString& nome, const QPoint& ponto);
    // Renames a table with a name no other table has.
    void Renomeie(TTabela* tabela, const QString& nome);
    QString NomeDeTabelaLivre(const QString& nome) const;
    // A copy of field F added to Y (ImportarCampo), renamed with a free name when Y has one of that name.
    TCampo* Importe(TTabela* Y, TCampo* F);
    // Destroys X; whatever was converted into X now stands in `substituta` (or in nothing), and key
    // references to X's fields move to their first copies in specialized tables (FCopiaDe).
    void Descarte(TTabela* X, TTabela* substituta);
    // Every association made by the conversion goes through here: the source model's objects are indexed
    // by what they stand in, so Descarte finds them without walking the model.
    void Associe(TBase* de, TBase* para);
    // The "não possui identificador" error: E has no key for `destino` to reference in `origem`.
    void SemIdentificador(TBase* E, TTabela* destino, TTabela* origem);
    // The same error when the table of relationship C is not made for want of E's key.
    void SemTabela(TBase* C, TBase* E);
    // Reports the participants of relationship C without a key (`semChave`) once its table N has the
    // other keys and the attributes: N without any column is dropped (true) and C has no table, else N lacks
    // their foreign keys.
    bool SemChaves(TBase* C, TTabela* N, const QList<TBase*>& semChave);

    // ---- attributes (uConvEntidades.cpp)
    // Converts the attributes and hidden attributes of O into table T. The tables made for them that need
    // a foreign key to T get it at the end, unless `pendentes` is given: they then wait there for O's key.
    bool ExportarAtributos(TBase* O, TTabela* T, QList<TTabelaDeAtributo>* pendentes = nullptr);
    TCampo* AdicionarChavePrimaria(TTabela* X);
    // The foreign key of an attribute's table X to the fields `chaves` (O's key), which stand in T.
    void AdicionarChaveEstrangeira(TBase* O, TTabela* T, TTabela* X, const QList<TCampo*>& chaves,
                                   bool unico);
    TCampo* CampoDeAtributo(TAtributo* A, TTabela* X, bool chave);
    TCampo* CampoDeAtributoOculto(TAtributoOculto* H, TTabela* X, bool chave);

    // ---- relationships (uConvRelacoes.cpp)
    // Converts C once, after completing the keys it copies; then an associative entity whose relationship
    // it is joins its table.
    bool ConvertaRelacionamento(TMaxRelacao* C);
    // The relationships in which E is drawn weak (they complete its key).
    const QList<TMaxRelacao*>& Identificam(TBase* E);
    // Codes below are those on C's links: the code of the link to E tells how many instances of E go with
    // one instance of the other side (Nenhuma, a link without a label, counts as UmUm). Codes compare in
    // their order, UmUm lowest.
    //
    // Converts C: fewer than two participants is reported and skipped. Of participants sharing a table only
    // the last counts, with the largest code of the group (it also goes into maxc). Two left go to
    // ExportarBinario, the lower code first (on equal codes the second participant first); more go to
    // ExportarNario. When all ended in one table, its distinct entities go there instead (two to
    // ExportarBinario, more to ExportarNario).
    bool ExportarRelacionamento(TMaxRelacao* C);
    // C with three or more participants P (each in a table of its own, or all in one); w holds each one's
    // code, maxc the largest. Every link of C to an entity labelled UmUm and no participant partial: P's
    // tables merge into P[0]'s, keyed by P[0]'s key. Otherwise a table for C with every participant's key
    // (with `pelaTabela`, the key of its table: all of them share one), the first participant coded UmUm
    // not part of the key; each participant's table is linked to it with maxc at C's table's end and w(E) at
    // E's.
    bool ExportarNario(TMaxRelacao* C, const QList<TBase*>& P, const QHash<TBase*, TCodigoDeCardinalidade>& w,
                       TCodigoDeCardinalidade maxc, bool pelaTabela = false);
    // C between entities A and B with codes a (A's) <= b (B's). a MaximoN: a table for C
    // (CrieTabelaDoRelacionamento). UmUm-UmUm: A's and B's tables merge when they can. UmUm-ZeroUm: asks
    // merge or keys. a ZeroUm: asks which way the keys go (B's into A's table only for ZeroUm-ZeroUm), or
    // a table for C. Otherwise A's key goes into B's table (each B has at most one A), never null when a
    // has minimum one and B is not partial; the table link gets a at A's table's end and b at B's.
    bool ExportarBinario(TMaxRelacao* C, TBase* A, TBase* B, TCodigoDeCardinalidade a,
                         TCodigoDeCardinalidade b);
    // A table for C holding A's and B's keys, never null (a, b as in ExportarBinario); A's and B's tables
    // are each linked to it with UmUm at their end and a (b) at C's table's end. Its key: both keys when
    // both are MaximoN, A's (B's unique) when both are MaximoUm, else B's.
    bool CrieTabelaDoRelacionamento(TMaxRelacao* C, TBase* A, TBase* B, TCodigoDeCardinalidade a,
                                    TCodigoDeCardinalidade b);
    // A new table named like C, at C's top-left.
    TTabela* TabelaDoRelacionamento(TBase* C);
    // A field "possui_" + K's name (numbered when X has one) added to X: a foreign key to K, a key field of
    // the self-relationship's entity, typed like K, marked as `como` says.
    TCampo* CampoPossui(TCampo* K, TTabela* X, const TCopia& como);
    // Moves X's links owned by a table link to Y: each now joins its table link to Y. X stops owning its
    // links. Nothing when either is null or X is Y.
    void MoverLigacoes(TTabela* X, TTabela* Y);
    // Copies the key fields `chaves` into Y as foreign keys to them, marked as `como` says; the copies.
    QList<TCampo*> CopiarChaves(const QList<TCampo*>& chaves, TTabela* Y, const TCopia& como);
    // Merges X into Y: fields (with their key references), links, the name joined with `separador`;
    // every object that was converted into X now stands in Y; X is destroyed. Y's key becomes `chave`
    // (fields of X or Y; Y's key when empty); the fields that were keys and are not any more become unique,
    // and never null when `obrigatorios`. False when X is Y.
    bool Funda(TTabela* X, TTabela* Y, const QString& separador, const QList<TCampo*>& chave = {},
               bool obrigatorios = false);
    // Merges an associative entity's own table into the table of its inner relationship.
    void FundaAssociativa(TEntidadeAssoss* X);

    // ---- specializations (uConvEspecializacoes.cpp)
    // Converts S once (the pass's order, or sooner for an entity that needs its key).
    bool ExporteEspecializacao(TEspecializacao* S);
    // Makes E's key whole before anything copies it: the specializations it comes from, its multiple
    // inheritance, the relationships that identify it as a weak entity, an associative entity's
    // relationship. False when a question was cancelled.
    bool CompleteChave(TBase* E);
    bool UmaTabelaPorEntidade(TEspecializacao* esp, TTabela* V);
    void UmaTabelaParaHierarquia(TEspecializacao* esp, TTabela* V);
    void TabelasDasEspecializadas(TEspecializacao* esp, TTabela* V);
    // Keys an entity with multiple inheritance by its generalizations' keys (once).
    void ReestruturarEntidade(TEntidade* E);
    // Why the base's table cannot be left out (strategy 2): the text of the message, empty when it can.
    QString DependentesDaBase(TEntidade* base, TTabela* V) const;
    // Demotes a specialized entity's own identifier: its table's key is the generalization's.
    static void RebaixeChaves(const QList<TCampo*>& campos, bool obrigatorios);

    TModelo& FOrigem;
    TModelo& FDestino;
    int FQuestoes = 0;
    bool FSistema = false;
    // Remembered answers of the question on specialized entities without attributes.
    bool FGerarParaTodas = false;
    bool FGerarParaNenhuma = false;
    // A field of a table to be replaced by its specialized tables, and its first copy among them.
    QHash<TCampo*, TCampo*> FCopiaDe;
    // What each object stands for: handles of the source model's objects associated with it.
    QMultiHash<const TBase*, quint64> FAssociados;
    // Keys of entities that are not their table's key (see ChavesDe).
    QHash<const TBase*, QList<TCampo*>> FChavesDe;
    // Tables of entities' attributes waiting for their foreign keys.
    QList<TTabelaDeAtributo> FTabelasDeAtributos;
    // The copies of a generalization's key that strategy 2 put in each specialized entity's table.
    QHash<QPair<const TBase*, const TBase*>, QList<TCampo*>> FChavesHerdadas;
    QSet<const TEntidade*> FReestruturadas;
    // Entities whose instances are only some of their table's rows (a hierarchy in one table, the side of a
    // one-to-one merge that may lack a partner): their references may be null.
    QSet<const TBase*> FParciais;
    QSet<const TTabela*> FTabelasDeRelacionamento;
    QSet<TEspecializacao*> FEspecializacoesPendentes;
    QSet<const TBase*> FCompletas;
    QSet<const TMaxRelacao*> FRelacionamentosFeitos;
    QHash<const TBase*, QList<TMaxRelacao*>> FIdentificam;
    bool FIdentificamPronto = false;
    // Names of the target's tables, upper-cased, with how many tables hold each.
    QHash<QString, int> FNomesDeTabelas;
};
