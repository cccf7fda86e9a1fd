/*
 * Gives the main window's commands their work and keeps their state current. The constructor
 * builds the command table, the ribbon, the hidden attributes page and the font window, then
 * registers the works and navigation menus before the first update. An event filter on the
 * application marks the commands as out of date after input, and each finished update makes the
 * page and the visible font window follow the selection. Works read the window's current model
 * when they run, and those that open boxes mostly pass through Modal, which returns the keyboard
 * focus.
 */
#include "shell/ui/ComandosDaJanela.h"

#include "conversion/uConversao.h"
#include "conversion/ui/FmFisico.h"
#include "conversion/ui/uTemplFisico.h"
#include "diagram/atributo.h"
#include "diagram/especializacao.h"
#include "diagram/relacao.h"
#include "model/uEdicao.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "output/rtf.h"
#include "output/ui/CfgFonte.h"
#include "output/ui/uSaida.h"
#include "output/ui/ufrmSobre.h"
#include "shell/WriterMsg.h"
#include "shell/uAux.h"
#include "shell/ui/AtrOcultos.h"
#include "shell/ui/Icones.h"
#include "shell/ui/Inspector.h"
#include "shell/ui/InspetorDaJanela.h"
#include "shell/ui/LogView.h"
#include "shell/ui/PainelVisual.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/qxRibbon.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uPlataforma.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

using C = TComando;

namespace {
const char* const NomeDoObjeto = "ComandosDaJanela";
}

// The desktop's clipboard as the editing operations see it; whether it holds text is kept from its change
// notices, so the command update never reads the clipboard.
class TAreaDaPlataforma : public QObject, public IAreaDeTransferencia {
public:
    explicit TAreaDaPlataforma(QObject* dono) : QObject(dono) {
        // The notice tells only of later changes, so Releia is also called once by hand to take in
        // what the clipboard holds at the start.
        connect(&Plataforma(), &TPlataforma::AreaDeTransferenciaMudou, this, &TAreaDaPlataforma::Releia);
        Releia();
    }
    QString Texto() const override { return Plataforma().TextoDaAreaDeTransferencia(); }
    void DefinaTexto(const QString& texto) override {
        Plataforma().CopieParaAreaDeTransferencia(texto);
        // The flag is set from the text just written, so TemTexto() answers correctly without
        // waiting for the change notice.
        FTemTexto = !texto.isEmpty();
    }
    bool TemTexto() const override { return FTemTexto; }

private:
    void Releia() { FTemTexto = !Plataforma().TextoDaAreaDeTransferencia().isEmpty(); }
    bool FTemTexto = false;
};

// The focus is restored by the destructor of a local object, which runs after the result of f has
// been made; one body thus serves functions with and without a result, and also an early exit by
// exception. The QPointer turns null if the widget is destroyed while f runs, and a hidden widget
// is passed over. The return type is deduced, so this definition must stay above its first use.
template <typename F> auto TComandosDaJanela::Modal(F&& f) {
    QPointer<QWidget> foco(QApplication::focusWidget());
    struct TVolta {
        QPointer<QWidget>& Foco;
        ~TVolta() {
            if (Foco && Foco->isVisible()) Foco->setFocus(Qt::OtherFocusReason);
        }
    } volta{foco};
    return f();
}

TComandosDaJanela::TComandosDaJanela(TqxFmPrincipal& janela) : QObject(&janela), FJanela(janela) {
    setObjectName(QLatin1String(NomeDoObjeto));
    FComandos = new TqxComandos(&janela);
    // These functions ask the window each time they are called, so opening, closing or switching a
    // model needs no new wiring here. Without a visual both the model and the history are reported
    // as null.
    FComandos->Modelo = [this] { return FJanela.Visual() ? FJanela.Modelo() : nullptr; };
    FComandos->Memoria = [this] { return FJanela.Visual() ? FJanela.Visual()->Memoria() : nullptr; };
    FComandos->FocoNoDesenho = [this] { return FocoNoDesenho(); };
    FComandos->LogVisivel = [this] { return FJanela.LogVisivel(); };
    FComandos->ExibirHint = [this] { return FJanela.ExibirHint(); };
    // A value still being typed in the inspector is applied before a key, a menu item or a ribbon button
    // runs a command: "Salvar" saves it, "Fechar" asks about it.
    FComandos->AntesDoTrabalho = [this] {
        if (TInspetorDaJanela* inspetor = qx::InspetorDe(FJanela)) inspetor->Inspetor().Confirme();
    };
    // PodeColar below dereferences FArea on each call, so the clipboard object has to exist before
    // the commands are first updated. It is a child of this object and dies with it.
    FArea = new TAreaDaPlataforma(this);
    FComandos->PodeColar = [this] { return TModelo::PodeColar(*FArea); };

    FRibbon = new TqxRibbon(*FComandos, &janela);
    janela.setMenuWidget(FRibbon);
    FComandos->ModoMudou = [this](TTipoDeModelo modo) { FRibbon->SetModo(qx::Numero(modo)); };
    FRibbon->Recentes = [this] {
        QList<TDocumentoRecente> lista;
        // Each entry carries its position in the window's list, because AbraRecente addresses a
        // recent file by such an index and not by its name.
        const QStringList recentes = FJanela.Recentes();
        for (int i = 0; i < recentes.size(); ++i)
            lista.append({recentes[i], i});
        return lista;
    };
    FRibbon->AbraRecente = [this](int indice) {
        Modal([&] { FJanela.AbraRecente(indice); });
        // The opened file may have changed the current model, so the command state is asked for
        // again once the modal part is over.
        FComandos->MarqueSujo();
    };

    FAtrOcultos = new TqxAtrOcultos(janela.PaginaAtrOcultos());
    janela.PaginaAtrOcultos()->layout()->addWidget(FAtrOcultos);
    // The page takes the same accessor as the command table, so both act on one and the same
    // current model.
    FAtrOcultos->Modelo = FComandos->Modelo;
    FAtrOcultos->Editor = [this](TAtributoEmEdicao& a) { return FJanela.EditeAtributoOculto(a); };
    FAtrOcultos->MostreNoModelo = [](TModelo& m, TBase* b, TAtributoOculto* a) {
        return m.MostraAtributoOculto(a, b);
    };
    FAtrOcultos->OnErro = [this](TBase* b, const QString& texto, int tipo) {
        FJanela.onErro(b, texto, tipo);
    };

    FFonte = new TqxFmtCfgFonte(&janela);
    FFonte->Modelo = FComandos->Modelo;

    // The windows that follow the selection do so whenever the commands are brought up to date.
    connect(FComandos, &TqxComandos::Atualizado, this, [this] {
        FAtrOcultos->Acompanhe();
        if (FFonte->isVisible()) FFonte->Acompanhe();
    });
    janela.RealizeChecagem = [this] { FComandos->MarqueSujo(); };
    // Any input may change what the rules read (a tool finished, an object made, the history's count):
    // the update is asked for after every press, release, key and move, and runs once per pass.
    qApp->installEventFilter(this);

    // The first update comes last on purpose: its Atualizado slot uses FAtrOcultos and FFonte, and
    // the works and menus are in place by then.
    RegistreTrabalhos();
    LigueNavegacao();
    FComandos->Atualize();
}

TComandosDaJanela::~TComandosDaJanela() {
    // The filter is taken out before the members are destroyed, so no application event is passed
    // to an object that is half gone.
    qApp->removeEventFilter(this);
}

TSaida& TComandosDaJanela::Saida() {
    // The error route is set together with the creation, so an output failure reaches the window's
    // own onErro from the first use on. The object is then kept until this one is destroyed.
    if (!FSaida) {
        FSaida = std::make_unique<TSaida>(&FJanela, FJanela.Locais().appDir);
        FSaida->onErro = [this](TBase* b, const QString& texto, int tipo) { FJanela.onErro(b, texto, tipo); };
    }
    return *FSaida;
}

bool TComandosDaJanela::FocoNoDesenho() const {
    const QWidget* foco = QApplication::focusWidget();
    const QWidget* canvas = FJanela.Canvas();
    // Focus on a child widget inside the canvas counts as well as focus on the canvas itself. With
    // no focused widget or no canvas the answer is false, and the copy, cut and paste works then
    // do nothing.
    return foco && canvas && (foco == canvas || canvas->isAncestorOf(foco));
}

TqxLogView* TComandosDaJanela::Log() const {
    // The log view is looked up by its object name on each call; callers must expect null when the
    // window has none.
    return FJanela.findChild<TqxLogView*>(QStringLiteral("Util"));
}

void TComandosDaJanela::RefacaInspetor() {
    // PreenchaInspetor is an optional hook, so an unset one ends the work here. With no open model
    // the filling for null is the final state.
    if (!FJanela.PreenchaInspetor) return;
    FJanela.PreenchaInspetor(nullptr);
    if (TModelo* m = FJanela.Modelo()) FJanela.PreenchaInspetor(m->Selecionado());
}

// A work receives the current model as its argument. Those of the document commands ignore it and
// ask the window, while works such as Del dereference it directly and so need a model to be there
// when they run.
void TComandosDaJanela::RegistreTrabalhos() {
    TqxComandos& c = *FComandos;
    TqxFmPrincipal& j = FJanela;
    // Wraps a work so that it runs inside Modal. The work is copied into the returned function,
    // because the table calls it long after this method has ended.
    auto modal = [this](auto f) { return [this, f](TModelo* m) { Modal([&] { f(m); }); }; };

    // Documents: the window's flows.
    c.Registre(C::arq_novo, [&j](TModelo*) { j.arq_novo(); });
    c.Registre(C::NovoLogico, [&j](TModelo*) { j.NovoLogico(); });
    c.Registre(C::arq_abrir, modal([&j](TModelo*) { j.arq_abrir(); }));
    c.Registre(C::arq_Salvar, modal([&j](TModelo*) { j.arq_Salvar(); }));
    c.Registre(C::arq_salvarc, modal([&j](TModelo*) { j.arq_salvarc(); }));
    c.Registre(C::arq_fechar, modal([&j](TModelo*) { j.arq_fechar(); }));
    c.Registre(C::autoSalvar, modal([&j](TModelo*) { j.autoSalvar(); }));
    c.Registre(C::cfg, modal([&j](TModelo*) { j.cfg(); }));
    // Leaving goes through close(), so the window's close event still has its say and can refuse.
    c.Registre(C::sis_sair, [&j](TModelo*) { j.close(); });

    // Output.
    c.Registre(C::Imprimir, modal([this](TModelo* m) { Saida().Imprimir(m); }));
    c.Registre(C::modExportJPG, modal([this](TModelo* m) { Saida().ExporteJPG(m); }));
    c.Registre(C::modExportBMP, modal([this](TModelo* m) { Saida().ExporteBMP(m); }));
    c.Registre(C::dicFull, modal([this](TModelo* m) { Saida().DicFull(m); }));
    c.Registre(C::xsl_maker, modal([this](TModelo* m) { Saida().XslMaker(m); }));
    c.Registre(C::addXSLT, modal([this](TModelo* m) { Saida().AddXSLT(m); }));
    // Ctrl+D belongs to the conceptual command; the object dictionary serves both kinds of model.
    c.Registre(C::editarDic, modal([this](TModelo* m) { Saida().EditarDic(m); }));
    c.Registre(C::editarDicL, modal([this](TModelo* m) { Saida().EditarDic(m); }));

    // The physical schema and the conversion template.
    c.Registre(C::GerarFisico, modal([this](TModelo* m) {
                   qx::GerarEsquemaFisico(*m, &FJanela);
                   RefacaInspetor();
               }));
    c.Registre(C::fisicoTemplate, modal([this](TModelo* m) {
                   qx::EditeTemplateDeConversao(*m, &FJanela);
                   RefacaInspetor();
               }));
    c.Registre(C::exp_Logico, [this](TModelo* m) { GereEsquemaLogico(m); });

    // Editing.
    c.Registre(C::edt_Desfazer, [this](TModelo*) { Desfazer(); });
    c.Registre(C::edt_Refazer, [this](TModelo*) { Refazer(); });
    // The clipboard commands act on the drawing only.
    c.Registre(C::edt_copy, [this](TModelo* m) {
        if (FocoNoDesenho()) m->Copiar(*FArea);
    });
    c.Registre(C::edt_cut, modal([this](TModelo* m) {
                   if (FocoNoDesenho()) m->Recortar(*FArea);
               }));
    c.Registre(C::edt_paste, modal([this](TModelo* m) {
                   if (FocoNoDesenho()) m->Colar(*FArea);
               }));
    c.Registre(C::Del, [](TModelo* m) { m->DeleteSelection(); });
    // The promotions and hiding report their own failure after the operation's.
    const auto operacao = [modal](bool (TModelo::*op)(TBase*), bool (*serve)(TBase*), const char* falha) {
        // Builds a work out of three parts: the model operation, a type test for the selected
        // object and the text for a failure. With nothing selected, or an object of another type,
        // it ends silently; only an operation that returns false is reported. Asking to promote a
        // relation while an attribute is selected therefore shows nothing. The text is kept as a
        // bare pointer, so it must be a string literal or live as long as the table.
        return modal([op, serve, falha](TModelo* m) {
            TBase* s = m->Selecionado();
            if (!s || !serve(s)) return;
            if (!(m->*op)(s) && m->onErro) m->onErro(nullptr, QString::fromUtf8(falha), 0);
        });
    };
    c.Registre(C::promo_ea,
               operacao(
                   &TModelo::PromoverAEntAss, [](TBase* s) { return dynamic_cast<TRelacao*>(s) != nullptr; },
                   "Não foi possível promover a relação à entidade associativa!"));
    c.Registre(C::promo_entidade, operacao(
                                      &TModelo::PromoverAEntidade,
                                      [](TBase* s) { return dynamic_cast<TAtributo*>(s) != nullptr; },
                                      "Não foi possível promover o atributo à entidade!"));
    c.Registre(C::ao_Ocultar,
               operacao(
                   &TModelo::OcultarAtributo, [](TBase* s) { return dynamic_cast<TAtributo*>(s) != nullptr; },
                   "Não foi possível ocultar o atributo!"));
    c.Registre(C::ac_orgAtt, [](TModelo* m) {
        if (m->TipoDeModelo() == TTipoDeModelo::Conceitual && m->Selecionado())
            m->Selecionado()->OrganizeAtributos();
    });
    c.Registre(C::selAtt, [](TModelo* m) {
        if (m->TipoDeModelo() == TTipoDeModelo::Conceitual && m->Selecionado())
            m->SelecioneSelecionadosAtributos();
    });
    c.Registre(C::covToRest, [](TModelo* m) {
        // dynamic_cast passes a null selection through as null, so no selection and a selection of
        // another type share the same silent path. An error appears only when the specialization
        // itself refuses the change.
        auto* esp = dynamic_cast<TEspecializacao*>(m->Selecionado());
        if (esp && !esp->ConverteEspToRestrita()) m->Erro(esp, QStringLiteral("Operação não realizável!"), 0);
    });
    c.Registre(C::convToOpc, [](TModelo* m) {
        auto* esp = dynamic_cast<TEspecializacao*>(m->Selecionado());
        if (esp && !esp->OpcionalizeEsp()) m->Erro(esp, QStringLiteral("Operação não realizável!"), 0);
    });
    c.Registre(C::Exibir_fonte, [this](TModelo*) { FFonte->Exiba(); });

    // Log, hints and help.
    c.Registre(C::verLogs, [this, &j](TModelo*) { j.ExibaLog(FComandos->Acao(C::verLogs)->isChecked()); });
    c.Registre(C::limpar_logs, [this](TModelo*) {
        if (TqxLogView* log = Log()) log->clear();
    });
    c.Registre(C::salva_logs, [this](TModelo*) { SalveLogs(); });
    // The action's check mark is applied as it stands when the work runs; the window's own state
    // is not toggled here, so the two cannot drift apart through this command.
    c.Registre(C::mod_exibirHint,
               [this, &j](TModelo*) { j.SetExibirHint(FComandos->Acao(C::mod_exibirHint)->isChecked()); });
    c.Registre(C::Sobre, modal([&j](TModelo*) { qx::MostreSobre(&j); }));
}

// ------------------------------------------------------------------------------------------------ undo

void TComandosDaJanela::Desfazer() {
    AndeNoHistorico(true);
}

void TComandosDaJanela::Refazer() {
    AndeNoHistorico(false);
}

void TComandosDaJanela::AndeNoHistorico(bool paraTras) {
    TMemoria* memoria = FJanela.Visual() ? FJanela.Visual()->Memoria() : nullptr;
    // A missing history counts as a refused step, and both end in the warning box below. The
    // history is fetched for each step, since it belongs to the current visual.
    if (memoria && (paraTras ? memoria->Desfazer() : memoria->Refazer())) {
        // The tool in hand is put down after a successful step, so the next click on the drawing
        // does not carry on with it.
        if (TModelo* m = FJanela.Modelo()) m->SetFerramenta(TFerramenta::Nenhuma);
        return;
    }
    const QString texto =
        paraTras ? QStringLiteral("Impossível desfazer") : QStringLiteral("Impossível refazer");
    Modal([&] { Plataforma().Caixa(&FJanela, TIconeCaixa::Aviso, texto, texto, TBotao::OK, TBotao::OK); });
}

// ---------------------------------------------------------------------------------------- conversion

void TComandosDaJanela::GereEsquemaLogico(TModelo* m) {
    // The counts are refreshed first because QtdBase() is read on the next line. A model of
    // another type, one without base items or a window without a visual ends the command without
    // any question.
    m->AtualizaQtdItens();
    if (m->TipoDeModelo() != TTipoDeModelo::Conceitual || m->QtdBase() < 1 || !FJanela.Visual()) return;
    // The questions come in the window's question dialog; the hourglass, the progress panel and the log
    // lines come from the conversion itself.
    TFimConversao fim = TFimConversao::Concluida;
    // The reason for the ending comes back through fim, apart from the model. A null result leaves
    // the window as it was.
    TModelo* logico = Modal([&] { return TConversao::ExportarParaLogico(*FJanela.Visual(), m, &fim); });
    if (!logico) return;
    FJanela.AtiveModelo();
    // A conversion that ended in another way but still returned a model has its model activated
    // above, yet the follow-up is skipped.
    if (fim == TFimConversao::Concluida && AposConversao) AposConversao(*logico);
}

// ------------------------------------------------------------------------------------------------- log

QString TComandosDaJanela::NomeDosLogs(const QDateTime& agora) {
    // Letter case matters in the format: MM is the month and mm the minutes. The dots stand where
    // a time would have colons, which Windows does not allow in file names. Two saves within the
    // same minute propose the same name.
    return QStringLiteral("logs") + agora.toString(QStringLiteral("dd.MM.yyyy.hh.mm")) +
           QStringLiteral(".log");
}

void TComandosDaJanela::SalveLogs() {
    TqxLogView* log = Log();
    if (!log) return;
    const QString nome = NomeDosLogs(Plataforma().Agora());
    const TArquivoEscolhido escolhido = Modal([&] {
        return Plataforma().SalveArquivo(
            &FJanela, QStringLiteral("Salvar logs"), FJanela.Locais().appDir, nome,
            {QStringLiteral("Arquivo de log (*.log)"), QStringLiteral("Arquivo rtf (*.rtf)")}, 1);
    });
    // A cancelled dialog ends here without a message; only a failed write is reported.
    if (escolhido.Cancelado()) return;
    QString erro;
    if (!qx::SalveRtf(*log->document(), escolhido.Arquivo, &erro)) {
        // The failure is told twice when possible: the detailed reason goes to the log writer, if
        // there is one, and the message naming the file goes through onErro.
        if (!erro.isEmpty() && FJanela.Writer()) FJanela.Writer()->write(erro, true, false);
        FJanela.onErro(nullptr,
                       QStringLiteral("Não foi possível salvar os logs em!\r[") + escolhido.Arquivo +
                           QStringLiteral("]."),
                       0);
    }
}

// ------------------------------------------------------------------------------------------ navigation

void TComandosDaJanela::LigueNavegacao() {
    connect(FJanela.MenuObjetos(), &QMenu::aboutToShow, this, &TComandosDaJanela::PreenchaMenuDeObjetos);
    connect(FJanela.MenuModelos(), &QMenu::aboutToShow, this, &TComandosDaJanela::PreenchaMenuDeModelos);
    // The buttons run their own click beside their drop-down.
    for (QToolButton* botao : FJanela.findChildren<QToolButton*>()) {
        // A button is recognised by the menu it carries, and only then gets its object name. The
        // search runs once, so the buttons must already exist and have their menus set when this
        // method is called.
        if (botao->menu() == FJanela.MenuObjetos()) {
            botao->setObjectName(QStringLiteral("LocalizarObjeto"));
            // This mode splits the button: the arrow opens the menu, while the rest of it emits
            // clicked and so reaches the connections made here.
            botao->setPopupMode(QToolButton::MenuButtonPopup);
            connect(botao, &QToolButton::clicked, this, [this] {
                if (FJanela.Visual() && FJanela.Visual()->Rolagem && FJanela.Modelo())
                    FJanela.Visual()->Rolagem->SetPosicao(QPoint(0, 0));
            });
        } else if (botao->menu() == FJanela.MenuModelos()) {
            botao->setObjectName(QStringLiteral("ModelosAbertos"));
            botao->setPopupMode(QToolButton::MenuButtonPopup);
            connect(botao, &QToolButton::clicked, this, &TComandosDaJanela::MostreEsquemaAtual);
        }
    }
}

void TComandosDaJanela::PreenchaMenuDeObjetos() {
    QMenu* menu = FJanela.MenuObjetos();
    // Clearing deletes the actions the menu owns, and their connections with them, so repeated
    // openings do not pile up entries.
    menu->clear();
    TModelo* m = FJanela.Modelo();
    if (!m) return;
    TGeralList lista;
    m->GetItens(lista, true);
    for (const auto& item : lista.Lista()) {
        QAction* a = menu->addAction(qx::IconeDaImagem(item->Tag()), qx::TextoDeMenu(item->Texto()));
        a->setData(item->Index());
        // The entry keeps the object's number and not its pointer. LocalizeObjeto searches for it
        // again, so an entry whose object has since been deleted does nothing instead of reaching
        // freed memory.
        const int oid = item->Index();
        connect(a, &QAction::triggered, this, [this, oid] { LocalizeObjeto(oid); });
    }
}

void TComandosDaJanela::LocalizeObjeto(int oid) {
    TModelo* m = FJanela.Modelo();
    if (!m) return;
    TBase* objeto = m->FindByID(oid);
    if (!objeto) return;
    // The scroll target lies 20 units inside the object's corner: an object at Left 300 and Top
    // 120 gives (320, 140). Without a scroller the object is still selected below.
    if (FJanela.Visual()->Rolagem)
        FJanela.Visual()->Rolagem->SetPosicao(QPoint(objeto->Left() + 20, objeto->Top() + 20));
    m->SetSelecionado(objeto);
    FComandos->MarqueSujo();
}

void TComandosDaJanela::PreenchaMenuDeModelos() {
    QMenu* menu = FJanela.MenuModelos();
    menu->clear();
    if (!FJanela.Visual()) return;
    const auto& modelos = FJanela.Visual()->Modelos();
    for (size_t i = 0; i < modelos.size(); ++i) {
        QAction* a = menu->addAction(qx::TextoDeMenu(modelos[i]->Nome()));
        a->setData(static_cast<int>(i));
        a->setCheckable(true);
        a->setChecked(modelos[i] == FJanela.Modelo());
        // The position is copied into the action's function. It refers to the list as it was when
        // the menu opened, which is why the menu is rebuilt for each opening.
        const int indice = static_cast<int>(i);
        connect(a, &QAction::triggered, this, [this, indice] { EscolhaModelo(indice); });
    }
}

void TComandosDaJanela::EscolhaModelo(int indice) {
    // When the visual refuses the index, the window is not activated again and the commands keep
    // their state.
    if (!FJanela.Visual() || !FJanela.Visual()->SelecioneModelo(indice)) return;
    FJanela.AtiveModelo();
    // The update is made at once here, not just asked for with MarqueSujo().
    FComandos->Atualize();
}

void TComandosDaJanela::MostreEsquemaAtual() {
    TModelo* m = FJanela.Modelo();
    const QString texto =
        m ? QStringLiteral("Esquema selecionado:\r") + m->Nome() + QStringLiteral("\r") + m->Arquivo()
          : QStringLiteral("Não há nenhum esquema aberto!");
    Modal([&] {
        Plataforma().Caixa(&FJanela, TIconeCaixa::Aviso, QStringLiteral("Esquemas"), texto, TBotao::OK,
                           TBotao::OK);
    });
}

// ---------------------------------------------------------------------------------------------- events

bool TComandosDaJanela::eventFilter(QObject* objeto, QEvent* evento) {
    // Being installed on the application, this sees events before the target widget has handled
    // them. The commands are therefore only marked as out of date; an update made on the spot
    // would still read the state from before the click or key. These cases do not consume the
    // event.
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        FComandos->MarqueSujo();
        break;
    // The application also delivers events to objects that are not widgets, for which the cast
    // gives null. The null test keeps them from matching a window that has no canvas yet.
    case QEvent::ContextMenu:
        // A right click on the drawing area opens its menu.
        if (auto* canvas = qobject_cast<QWidget*>(objeto); canvas && canvas == FJanela.Canvas()) {
            // popup() returns at once, so no nested event loop runs inside the filter.
            FComandos->MenuDeContexto()->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
            // Returning true ends the event here, and the canvas does not receive it as well.
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

namespace qx {

TComandosDaJanela* ComandosDe(const TqxFmPrincipal& janela) {
    // The class declares no Q_OBJECT, so its type does not narrow the search: the name alone
    // identifies the object and must stay unique among the window's direct children.
    return janela.findChild<TComandosDaJanela*>(QLatin1String(NomeDoObjeto), Qt::FindDirectChildrenOnly);
}

} // namespace qx
