#pragma once

#include "diagram/codigos.h"
#include "diagram/dono.h"
#include "model/referencias.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class TBase;
class TLigacao;
class TSelecao;
class THintBalao;
class TWriterMsg;
class TVisual;
class TMngTemplate;
class TGeralList;
class TTabela;
class TCampo;
class TLigaTabela;
class TCardinalidade;
class TDocumentoModelo;
class TXmlDocumento;
class TXmlNo;
class TAtributoOculto;
class IAreaDeTransferencia;

using TBaseEvent = std::function<void(TBase*)>;
// Object, text and kind: 0 error, any other value warning.
using TBaseErro = std::function<void(TBase*, const QString&, int)>;
// Percentage loaded; -1 ends the display.
using TModeloOnLoadProgress = std::function<void(int)>;
struct TQuestao;
// Situation, lettered options, help topic, and in-out the suggested option (in) / chosen option or -1 (out);
// last, the same question as data (conversion/uConversao.h).
using TModeloOnQuestion = std::function<void(const QString&, const QString&, int, int&, const TQuestao&)>;

// One open diagram: owner of its objects, its identifiers, its tool, selection and change flag, its counts
// and its events; it receives the notices of its objects, and is their owner (TDonoDosObjetos).
//
// Where it is implemented: model/mer.cpp (identity, changes, objects and their registry, selection, reports,
// notices, rebuilding after a stream), model/ferramentas.cpp and ferramentas_teclado.cpp (tools, clicks,
// deletion, keys), model/mer_logico.cpp (logical models: lists, foreign keys, table notices, the table and
// table-link primitives), model/uXmlModelo.cpp and uXmlLeitura.cpp (the XML model file).
class TModelo : public TDonoDosObjetos {
public:
    TModelo();
    ~TModelo() override;

    // Identity and descriptive data.
    int getNextId() override { return ++FIDs; }
    // Keeps the identifier counter at or above an identifier read from a file.
    void AjusteIDs(int oid) { FIDs = std::max(FIDs, oid); }
    int IDs() const { return FIDs; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    const QString& Arquivo() const { return FArquivo; }
    void SetArquivo(const QString& v);
    const QString& Versao() const { return FVersao; }
    void SetVersao(const QString& v) { FVersao = v; }
    const QString& Autor() const { return FAutor; }
    void SetAutor(const QString& v);
    const QString& Observacao() const { return FObservacao; }
    void SetObservacao(const QString& v);
    const QString& Xsl() const { return FJa_XSL; }
    void SetXsl(const QString& v);
    TTipoDeModelo TipoDeModelo() const { return FTipoDeModelo; }
    // A different type converts the model, which only an empty model allows.
    void SetTipoDeModelo(TTipoDeModelo v);
    void SetTipoDeModeloDireto(TTipoDeModelo v) { FTipoDeModelo = v; }
    bool TransformTo(TTipoDeModelo novoTipo);
    // The workspace the model belongs to, if any.
    TVisual* Visual = nullptr;
    static QString GetStrTipoDeModelo(TTipoDeModelo tipo);
    static TTipoDeModelo GetIntTipoDeModelo(const QString& texto);
    bool Novo() const { return FNovo; }
    void SetNovo(bool v) { FNovo = v; }
    bool AutoSalvar() const { return FAutoSalvar; }
    void SetAutoSalvar(bool v) { FAutoSalvar = v; }
    QPoint ScrollPos() const { return FScrollPos; }
    void SetScrollPos(const QPoint& p) { FScrollPos = p; }
    TMngTemplate* Template() const { return FTemplate.get(); }

    // Change tracking.
    bool Mudou() const { return FMudou; }
    void SetMudou(bool v) override;
    int Fliquer() const { return FFliquer; }
    // The undo history stamps the model with the number of the snapshot it shows.
    void SetFliquer(int v) { FFliquer = v; }

    // Loading states.
    void SetstaLoading(bool v) { FstaLoading = v; }
    void SetDisableSelecao(bool v) { FDisableSelecao = v; }

    // Objects.
    QList<TBase*> Objetos() const override; // diagram objects in creation order
    // Destroys every diagram object and link at once, without the per-object unlinking (undo, reopening).
    void DestruaObjetos();
    int QtdObjetos() const override { return FQtdObjetos; }
    // The live tables, in creation order.
    const std::vector<TTabela*>& Tabelas() const { return FTabelas; }
    TBase* FindByID(int oid) const override;
    TBase* FindByName(const QString& nome, int step = 0) const;
    QString GeraNome(const QString& stem) const override;
    void AtualizaQtdItens();
    QPoint CalculeArea() const;
    int QtdBase() const { return FQtdBase; }
    int QtdRelacao() const { return FQtdRelacao; }
    int QtdEntidade() const { return FQtdEntidade; }
    int QtdTabela() const { return FQtdTabela; }

    // Selection.
    TBase* Selecionado() const override { return FSelecionado; }
    void SetSelecionado(TBase* x) override;
    TBase* SelecaoAntiga() const { return FSelecaoAntiga; }
    const QList<TBase*>& MultSelecao() const override { return FMultSelecao; }
    int TotalSelecionado() const { return (FSelecionado ? 1 : 0) + static_cast<int>(FMultSelecao.size()); }
    void DesSelecione();
    void AlterneSelecao(TBase* x) override;
    void LimpeMultSelecao() override;
    void EveryHideShowSelection(TBase* exceto, bool hs) override;
    void RefreshSelecao();
    void EndOperation() override;
    void SelecioneSelecionadosAtributos();
    void ResetFontFromSelecao();

    // Tools and interaction.
    TFerramenta Ferramenta() const override { return FFerramenta; }
    void SetFerramenta(TFerramenta t);
    TFerramenta OldFerramenta = TFerramenta::Indefinida;
    TBase* UsrSelA() const { return FUsrSelA; }
    TBase* UsrSelB() const { return FUsrSelB; }
    void SetUsrSelA(TBase* v) { FUsrSelA = v; }
    void SetUsrSelB(TBase* v) { FUsrSelB = v; }
    QPoint Clicado() const { return FClicado; }
    void SetClicado(const QPoint& p) { FClicado = p; }
    // The cursor number of a tool (0: the default arrow).
    static int CursorDaFerramenta(TFerramenta ferramenta);
    // Every diagram object shows the model's cursor while a tool is set, the hand-point cursor otherwise.
    void AtualizeCursores();
    // Creates what the current tool creates at Clicado from the picks; the new object or null.
    virtual TBase* Add();
    // Applies the current tool to a clicked object.
    virtual void TrateClique(TBase* objeto);
    void ProcesseBaseClick(TBase* Sender, TFerramenta Tool);

    // ---- Editing operations (model/uEdicao.cpp). Failures are reported through Erro. Each operation that
    // changes the model forces an undo snapshot first (so one undo takes it back) and, failing half-way,
    // puts the model back as it was before it; then every object was rebuilt, so no object pointer held
    // across a failed operation stays valid.
    // Copies the primary selection and the multi-selection to the clipboard as a model document (only
    // entities, relationships, associative entities, text notes and tables; the objects copied go to
    // `copiados`); false when nothing could be copied. Never changes the model.
    bool Copiar(IAreaDeTransferencia& area, QList<TBase*>* copiados = nullptr);
    // Copies the selection, then deletes the primary selection when it was copied (the rest of the
    // selection stays).
    bool Recortar(IAreaDeTransferencia& area);
    // Whether the clipboard holds text, as last seen (the clipboard is not read).
    static bool PodeColar(const IAreaDeTransferencia& area);
    // Pastes the clipboard's model document: names taken get "_1", "_2", ..., every object lands 5 pixels
    // right of and below where it was copied, without links, specializations or foreign-key origins. The
    // pasted objects become the selection; the model is marked changed.
    bool Colar(IAreaDeTransferencia& area);
    // Deletes the primary selection and every member of the multi-selection; false when nothing is selected
    // or a deletion failed.
    bool DeleteSelection();
    // Replaces a relationship (`TRelacao`) by an associative entity related to the same entities, its
    // attributes and hidden attributes moved to the inner relationship; false for anything else.
    bool PromoverAEntAss(TBase* R);
    // Replaces an attribute of an entity, an associative entity or a relationship by an entity named like it,
    // joined to the owner by a relationship; its sub-attributes become the entity's attributes.
    bool PromoverAEntidade(TBase* A);
    // Turns a drawn attribute, with its sub-attributes, into a hidden attribute of its owner (of the
    // attribute owning it, for a sub-attribute).
    bool OcultarAtributo(TBase* A);
    // Draws the top-level hidden attribute `At` of `b` again (its children stay hidden, under the new
    // attribute). The caller destroys `At` when the result is true.
    bool MostraAtributoOculto(TAtributoOculto* At, TBase* b);
    // Arrow keys move (with Shift or Ctrl: resize) the selection, Delete deletes it, Tab selects the next
    // object by identifier (Shift: the previous one); a key used is set to 0.
    void ProcessKey(int& Key, Qt::KeyboardModifiers Shift);
    // The last table link the table-link tool (or the conversion) created, while it lives.
    TLigaTabela* Conversao_LastLigaTab() const;
    void SetConversao_LastLigaTab(TLigaTabela* v);
    void MovaSelecao(TBase* objeto, int dL, int dT, int dW, int dH);
    void OrganizeLigacoes(TBase* objeto);
    bool NoChangeCursor = false;
    // YesToAll and AvisoMultivalorado: see TDonoDosObjetos.
    bool Colando = false;
    bool Copiando = false;
    TSelecao* Selecionador() const { return FSelecionador; }
    THintBalao* BaseHint() const { return FBaseHint; }
    // Shows the balloon for an object (hidden again if the object dies).
    void MostreHint(TBase* objeto, const QString& texto);
    void EscondaHint();

    // Reports.
    void Erro(TBase* base, const QString& msg, int erroTipo) override;
    void GeraLog(const QString& texto, bool emVermelho, bool negrito);
    // Whether the log takes detail lines (one for each object read, TWriterMsg::Detalhado); when it does
    // not, each detail is only counted (ConteDetalhe) for the summary the reader's caller writes.
    bool LogDetalhado() const;
    void ConteDetalhe();
    void SetWriter(TWriterMsg* writer) { FWriter = writer; }
    TWriterMsg* Writer() const { return FWriter; }

    // The XML model file. PrepareXML fills a document with the skeleton (root, information block, the
    // empty sections) and returns the root; MonteXML fills it with the model; Salvar writes the model to a
    // file; LoadFromXML reads a parsed model document into this (empty) model, or pastes it when Colando is
    // set.
    TXmlNo* PrepareXML(TXmlDocumento& doc);
    bool MonteXML(TXmlDocumento& doc);
    bool Salvar(const QString& arq);
    bool Salvar();
    bool LoadFromXML(const TXmlDocumento& doc);
    // The same from a document walked section by section (a file read in parts, model/uXmlSecoes.h).
    bool LoadFromXML(TDocumentoModelo& doc);
    // What reading a model file in parts came to: read (Lida) or not (Falhou), with the reports
    // LoadFromXML gives, when the fast reader reads the whole file; Geral when the general reader must
    // read it (LoadFromXML of a TXmlDocumento), the model then left as it was and nothing reported.
    enum class TLeituraEmPartes { Lida, Falhou, Geral };
    // Reads a model XML file into this (empty) model without ever holding the document's tree: each
    // element is dropped once its objects are made.
    TLeituraEmPartes LeiaXmlEmPartes(const QString& arquivo, QString& folhaDeEstilo);
    // The same from bytes in memory; `passou` is told where the reading stands after each element.
    TLeituraEmPartes LeiaXmlEmPartes(const char* bytes, qsizetype tamanho, QString& folhaDeEstilo,
                                     const std::function<void(qsizetype)>& passou = {});

    // Rebuilding after a component stream.
    bool Load();
    QPoint LoadProgress;
    int PerCentLoaded() const { return FP100; }
    void AvanceProgresso();

    // Links.
    const std::unordered_set<TLigacao*>& Ligacoes() const override { return FTodasLigacoes; }

    // Logical model.
    // One entry per diagram object (name, picture tag, object, identifier), sorted by name.
    void GetItens(TGeralList& lista, bool noCard) const;
    // The tables linked to T, each once, and T itself (name, identifier), sorted by name.
    void TabelasLigadas(TGeralList& lista, TTabela* T);
    // Adds the model's distinct values of one kind (0 field names, 1 types, 2 field complements, 3 table
    // complements) not yet in Lst.
    void GeraLista(QStringList& Lst, int tp) const;
    // Repaints the foreign keys that take their type from the field with that identifier, along chains.
    void AtualizeFKs(int oid);
    void TroqueCampoChave(TCampo* A, TCampo* B);
    QList<TBase*>& ListaDeTrabalho() { return FListaDeTrabalho; }
    // Primitives that build a logical model by tool (the conversion's target): a table named `nome` with its
    // top-left at `ponto`; a table link from X to Y with the codes of its ends at X and at Y (null when it
    // cannot be made).
    TTabela* NovaTabela(const QString& nome, const QPoint& ponto);
    TLigaTabela* LigarTabelas(TTabela* X, TTabela* Y, TCodigoDeCardinalidade cX, TCodigoDeCardinalidade cY);

    // Raised for every question of a conversion with its answer, those taken while YesToAll holds included
    // (the conversion, conversion/uConversao.h, asks through onQuestao).
    std::function<void(const TQuestao&, int)> onQuestaoRespondida;

public:
    // Events.
    TBaseEvent OnSelect;
    TBaseErro onErro;
    std::function<void()> ModeloMudou;
    TModeloOnLoadProgress OnLoadProgress;
    TModeloOnQuestion onQuestao;
    // Raised with the new tool whenever the tool is set (the palette follows it).
    std::function<void(TFerramenta)> FerramentaMudou;

protected:
    void TrateAviso(const TAviso& aviso) override;
    void MouseDownVazio(const TEventoMouse& e) override;
    void MouseMoveVazio(const TEventoMouse& e) override;
    void MouseUpVazio(const TEventoMouse& e) override;
    void TecleSuperficie(TEventoTecla& e) override;
    void ControleRemovido(TControle* c) override;

private:
    // Add for each family of tools (the tool already allowed in this kind of model).
    TBase* AddConceitual();
    TBase* AddLogico();
    TBase* AddTexto();
    friend class TCampo;
    friend class TTabela;
    void IndexeOID(TBase* objeto, int antigo, int novo) override;
    // Kept by every object as it comes, goes and changes name: the counts and the name index.
    void RegistreObjeto(TBase* objeto) override;
    void DesregistreObjeto(TBase* objeto) override;
    void IndexeNome(const QString& antigo, const QString& novo) override;
    void RegistreLigacao(TLigacao* ligacao) override { FTodasLigacoes.insert(ligacao); }
    void DesregistreLigacao(TLigacao* ligacao) override { FTodasLigacoes.erase(ligacao); }
    // The cardinality pairing of a table link's two labels and the renumbering of the tables' order.
    void TrateLigaTabela(TBase* rotulo);
    void TrateOrdemTabela(TBase* objeto, qint64 ordem);
    // Tools (model/ferramentas.cpp).
    void EncerreFerramenta();
    void MudeCursor(int numero);
    void CliqueAtributo(TBase* objeto);
    void CliqueLigacao(TBase* objeto);
    void CliqueLigaTabela(TBase* objeto);
    // The delete tool on one object; false when the object could not be deleted.
    bool ExcluaObjeto(TBase* objeto);
    bool ExcluaRotulo(TCardinalidade* rotulo);

    int FIDs = 0;
    TFerramenta FFerramenta = TFerramenta::Nenhuma;
    QPoint FScrollPos;
    QPoint FMClicado;
    QList<TBase*> FMultSelecao;
    TBase* FSelecaoAntiga = nullptr;
    TBase* FSelecionado = nullptr;
    TBase* FUsrSelB = nullptr;
    TBase* FUsrSelA = nullptr;
    QPoint FClicado;
    QString FNome;
    QString FArquivo;
    int FQtdBase = 0;
    int FQtdRelacao = 0;
    int FQtdEntidade = 0;
    bool FNovo = true;
    bool FMudou = false;
    bool isMouseDown = false;
    THintBalao* FBaseHint = nullptr;
    quint64 FHintObjeto = 0;
    int FP100 = 0;
    int FQtdTabela = 0;
    QString FVersao = QStringLiteral("2.0.0");
    TSelecao* FSelecionador = nullptr;
    QRect FRegiao; // the rubber band's rectangle (always axis-parallel); empty when none
    bool FAutoSalvar = false;
    QString FJa_XSL;
    QString FAutor;
    QString FObservacao;
    int FFliquer = 0;
    TTipoDeModelo FTipoDeModelo = TTipoDeModelo::Conceitual;
    TWriterMsg* FWriter = nullptr;
    // While a file is read in parts, what the reading reports waits here until the whole file is known to
    // be one the fast reader reads.
    std::vector<std::function<void()>>* FRelatosAdiados = nullptr;
    qint64 FDetalhesAdiados = 0;
    TIndiceQuaseUnico<int, TBase*> FPorOID;
    std::unique_ptr<TMngTemplate> FTemplate;
    int FQtdObjetos = 0;
    // Objects created since the counts were last brought up to date (by handle), and the live objects
    // already counted: all of them, entities, relationships, tables.
    std::vector<quint64> FNaoContados;
    std::array<int, 4> FContados{};
    // Upper-cased names of the live objects, each with how many objects carry it.
    QHash<QString, int> FNomes;
    TReferencias FReferencias;
    std::vector<TTabela*> FTabelas; // in creation order
    // Live objects in creation order; a destroyed one leaves a null until the next Objetos() closes the gap.
    mutable std::vector<TBase*> FObjetos;
    mutable size_t FObjetosMortos = 0;
    std::unordered_set<TLigacao*> FTodasLigacoes;
    QList<TBase*> FListaDeTrabalho;
    quint64 FConversao_LastLigaTab = 0; // handle
    bool FExclusaoFalhou = false;
};
