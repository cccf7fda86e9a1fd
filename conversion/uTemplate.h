#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TXmlDocumento;
class TXmlNo;
class TMngTemplate;

namespace qx {

// Groups of template entries, as the program shows them (files write them with "_" for blanks).
inline const QString GRUPO_CAMPOS = QStringLiteral("CAMPOS");
inline const QString GRUPO_TIPOS = QStringLiteral("TIPOS");
inline const QString GRUPO_COMPLEMENTO_CAMPOS = QStringLiteral("COMPLEMENTO CAMPOS");
inline const QString GRUPO_COMPLEMENTO_TABELAS = QStringLiteral("COMPLEMENTO TABELAS");

// Group of a choice-list kind: 0 field names, 1 types, 2 field complements, 3 table complements; empty for
// any other kind.
QString GrupoDoTipo(int tp);

// Wildcards of the DDL patterns and of the complement translations. CURINGA_NOVA_LINHA is the four
// characters '*', '$', '\\', 'n', not a line break.
inline const QString CURINGA_NOVA_LINHA = QStringLiteral("*$\\n");
inline const QString CURINGA_NUM_SEQ = QStringLiteral("*$num_seq");
inline const QString CURINGA_SEPARADOR = QStringLiteral("*$separador");
inline const QString CURINGA_NOME_TABELA = QStringLiteral("*$nome_tabela");
inline const QString CURINGA_COMPL_TABELA = QStringLiteral("*$compl_tabela");
inline const QString CURINGA_NOME_CAMPO = QStringLiteral("*$nome_campo");
inline const QString CURINGA_TIPO_CAMPO = QStringLiteral("*$tipo_campo");
inline const QString CURINGA_COMPL_CAMPO = QStringLiteral("*$compl_campo");
inline const QString CURINGA_ENVOL_CAMPO = QStringLiteral("*$envol_campo");
// The column constraints of a field marked "Obrigatório" (and of every key field) and of one marked "Único".
inline const QString CURINGA_OBRIGATORIO = QStringLiteral("*$obrigatorio");
inline const QString CURINGA_UNICO = QStringLiteral("*$unico");
// The complement entries whose translations word those two constraints, and the words used without them.
inline const QString COMPLEMENTO_OBRIGATORIO = QStringLiteral("Obrigatório");
inline const QString COMPLEMENTO_UNICO = QStringLiteral("Único");
inline const QString SQL_OBRIGATORIO = QStringLiteral("NOT NULL");
inline const QString SQL_UNICO = QStringLiteral("UNIQUE");

// One wildcard with the texts the template editor lists for it.
struct TCuringa {
    QString Curinga;
    QString UsarEm;
    QString Descricao;
};

// The wildcards in the editor's order.
const QList<TCuringa>& Curingas();

} // namespace qx

// How an entry relates to the model being generated.
enum TEstatusITemplate {
    EITNothing = 0,         // a new entry
    EITNormal = 1,          // an ordinary entry
    EITNormalOffModelo = 2, // an entry the model being generated does not use
    EITJustModelo = 3,      // temporary: a value the model uses and the template lacks
};

// Fills a list with the distinct values of one kind (tp, as in qx::GrupoDoTipo) used by a model, adding
// only values not yet in the list. The model provides it (its own GeraLista).
using TGeraListaModelo = std::function<void(QStringList&, int)>;

// One entry of a conversion template: an abstract text, its DDL translation and its group.
class TMngTemplateItem {
public:
    explicit TMngTemplateItem(TMngTemplate* owner) : FOwner(owner) {}
    TMngTemplateItem(const TMngTemplateItem&) = delete;
    TMngTemplateItem& operator=(const TMngTemplateItem&) = delete;

    TMngTemplate* Owner() const { return FOwner; }

    const QString& Campo1() const { return FCampo1; }
    void SetCampo1(const QString& v) { FCampo1 = v; }
    const QString& Campo2() const { return FCampo2; }
    void SetCampo2(const QString& v) { FCampo2 = v; }
    const QString& Grupo() const { return FGrupo; }
    void SetGrupo(const QString& v) { FGrupo = v; }
    TEstatusITemplate Estatus() const { return FEstatus; }
    void SetEstatus(TEstatusITemplate v) { FEstatus = v; }

    // Appends the children "Campo1" and "Campo2" holding the two texts.
    void to_xml(TXmlNo* node) const;
    // Reads the texts of node's children "Campo1" and "Campo2" (an empty element reads as empty); a missing
    // element fails with `erro`, leaving the entry unchanged.
    bool LoadFromXML(const TXmlNo* node, QString* erro = nullptr);

private:
    friend class TMngTemplate;

    TMngTemplate* FOwner;
    QString FCampo1;
    QString FCampo2;
    QString FGrupo;
    TEstatusITemplate FEstatus = EITNothing;
};

// The conversion template a model owns: translation entries in insertion order, the DDL patterns and
// switches of the physical generator, and their template-file and model-file forms.
class TMngTemplate {
public:
    TMngTemplate();
    ~TMngTemplate();
    TMngTemplate(const TMngTemplate&) = delete;
    TMngTemplate& operator=(const TMngTemplate&) = delete;

    // File of the last successful template-file import or export.
    const QString& Arq() const { return FArq; }
    void SetArq(const QString& v) { FArq = v; }
    // Document used for template files (not owned; a private one when null).
    TXmlDocumento* DXML() const { return FDXML; }
    void SetDXML(TXmlDocumento* v) { FDXML = v; }

    const QString& ddlCTab_A() const { return FddlCTab_A; }
    void SetddlCTab_A(const QString& v) { FddlCTab_A = v; }
    const QString& ddlCTab_B() const { return FddlCTab_B; }
    void SetddlCTab_B(const QString& v) { FddlCTab_B = v; }
    const QString& ddlCTab_Compl() const { return FddlCTab_Compl; }
    void SetddlCTab_Compl(const QString& v) { FddlCTab_Compl = v; }
    const QString& ddlCTab_C() const { return FddlCTab_C; }
    void SetddlCTab_C(const QString& v) { FddlCTab_C = v; }
    const QString& ddlCCamp() const { return FddlCCamp; }
    void SetddlCCamp(const QString& v) { FddlCCamp = v; }
    bool ddlConst_Nomear() const { return FddlConst_Nomear; }
    void SetddlConst_Nomear(bool v) { FddlConst_Nomear = v; }
    const QString& ddlCConst_Nome() const { return FddlCConst_Nome; }
    void SetddlCConst_Nome(const QString& v) { FddlCConst_Nome = v; }
    bool ddlPk_inTab() const { return FddlPk_inTab; }
    void SetddlPk_inTab(bool v) { FddlPk_inTab = v; }
    bool ddlFk_inTab() const { return FddlFk_inTab; }
    void SetddlFk_inTab(bool v) { FddlFk_inTab = v; }
    const QString& ddlSeparador() const { return FddlSeparador; }
    void SetddlSeparador(const QString& v) { FddlSeparador = v; }
    // Foreign keys inside the table statement even when the referenced table comes later (or is the table
    // itself), for engines that accept forward references; only effective with both key options.
    bool ddlFk_Adiante() const { return FddlFk_Adiante; }
    void SetddlFk_Adiante(bool v) { FddlFk_Adiante = v; }
    // The engine's identifier limit in bytes (UTF-8) for constraint names; 0: none.
    int ddlLimiteNome() const { return FddlLimiteNome; }
    void SetddlLimiteNome(int v) { FddlLimiteNome = v < 0 ? 0 : v; }
    // The quote of identifiers that need one: '"' (standard SQL) or '`' (MySQL, MariaDB); any other
    // character is refused (false).
    QChar ddlAspas() const { return FddlAspas; }
    bool SetddlAspas(QChar v);
    // The referential actions the engine does not carry out (texts as TextoAcaoReferencial writes them):
    // a foreign key asking for one gets no clause for it, and the generation reports the inconsistency.
    const QStringList& ddlAcoesRecusadas() const { return FddlAcoesRecusadas; }
    // False, changing nothing, when an entry is not one of "RESTRICT", "SET NULL", "SET DEFAULT", "CASCADE".
    bool SetddlAcoesRecusadas(const QStringList& v);
    bool AcaoRecusada(int acao) const;
    // Whether the settings above differ from their defaults (files store them only then).
    bool ConfiguracaoEstendida() const {
        return FddlFk_Adiante || FddlLimiteNome != 0 || ConfiguracaoDeMotor();
    }
    // The same for the last two (binary files keep them in a block of their own).
    bool ConfiguracaoDeMotor() const {
        return FddlAspas != QLatin1Char('"') || !FddlAcoesRecusadas.isEmpty();
    }

    // Entries.
    int Count() const { return int(FItens.size()); }
    // Entry at position `index`, or null.
    TMngTemplateItem* getItem(int index) const;
    // Appends an entry; its Estatus is EITNothing.
    TMngTemplateItem* Add(const QString& oCampo1, const QString& oCampo2, const QString& oGrupo);
    // Destroys an entry of this template; false when it is not one.
    bool Remova(TMngTemplateItem* item);
    // First entry of group oGrupo whose Campo1 is oCampo (both compared exactly, letter case counts).
    TMngTemplateItem* FindCampo(const QString& oCampo, const QString& oGrupo) const;
    bool ExisteCampo(const QString& oCampo, const QString& oGrupo) const;

    // Choice list of kind tp: one empty text, the model's values, the Campo1 of the entries of the matching
    // group not yet listed, sorted (letter case ignored, then code-unit order).
    void GeraLista(QStringList& Lst, int tp, const TGeraListaModelo& modelo) const;

    // Around a DDL generation: ApureToConvert marks which entries the model uses and adds temporary
    // entries (EITJustModelo, translated as themselves) for the types and complements the template lacks;
    // RessetToNormal destroys the temporary entries and makes every other one EITNormal.
    void ApureToConvert(const TGeraListaModelo& modelo);
    void RessetToNormal();

    // Template file, root "TEMPLATE". oArq empty means Arq; Arq becomes the file only on success.
    // Reading returns empty on success, otherwise the error text, and then leaves the template as it was.
    QString LoadFromXML(const QString& oArq);
    bool SalveToXML(const QString& oArq, QString* erro = nullptr, QStringList* avisos = nullptr);

    // The same content inside the model file's template element. Reading adds the entries and replaces
    // the settings; on failure it changes nothing. Writing replaces the node's children.
    bool LoadFromXML(const TXmlNo* node, QString* erro = nullptr);
    bool SalveToXML(TXmlNo* node);

private:
    // Children of `raiz`: the four groups with their items, then "DDL".
    void EscrevaEm(TXmlNo* raiz);
    bool LeiaDe(const TXmlNo* raiz, QString* erro);
    void CopieConfiguracao(const TMngTemplate& de);
    void TroqueItens(TMngTemplate& outro);

    QString FArq;
    TXmlDocumento* FDXML = nullptr;
    QString FddlCTab_A = QStringLiteral("CREATE TABLE *$nome_tabela");
    QString FddlCTab_B = QStringLiteral(" (");
    QString FddlCTab_Compl = QStringLiteral("*$compl_tabela");
    QString FddlCTab_C = QStringLiteral(")*$separador*$\\n");
    QString FddlCCamp = QStringLiteral("*$nome_campo *$tipo_campo *$compl_campo");
    bool FddlConst_Nomear = false;
    QString FddlCConst_Nome = QStringLiteral("*$nome_tabela_*$envol_campo");
    bool FddlPk_inTab = true;
    bool FddlFk_inTab = true;
    // Statements need a separator on real engines; stored templates keep their own, even an empty one.
    QString FddlSeparador = QStringLiteral(";");
    bool FddlFk_Adiante = false;
    int FddlLimiteNome = 0;
    QChar FddlAspas = QLatin1Char('"');
    QStringList FddlAcoesRecusadas;
    std::vector<std::unique_ptr<TMngTemplateItem>> FItens;
};
