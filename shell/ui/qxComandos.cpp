/*
 * Builds one QAction per entry of the command table, holds the work installed for each and keeps
 * enabled and checked states in line with the shell. A trigger, from a key, a menu or a proxy,
 * ends in Execute, which finds the work by command index and then asks for an update. Atualize
 * takes a snapshot of the shell through the callbacks, hands it to the rules and writes the result
 * on the actions, from which the proxies copy it. The actions must exist before the context menu
 * and the proxies, which read them.
 */
#include "shell/ui/qxComandos.h"

#include "model/mer.h"
#include "shell/RibbonMarkup.h"
#include "shell/ui/Icones.h"
#include "shell/ui/uPlataforma.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

using C = TComando;

TqxComandos::TqxComandos(QWidget* janela) : QObject(janela) {
    // A single shot of zero interval fires once control is back in the event loop, so ten requests
    // made by one command cost one update.
    FAgenda.setSingleShot(true);
    FAgenda.setInterval(0);
    connect(&FAgenda, &QTimer::timeout, this, &TqxComandos::Atualize);
    qx::PrepareIcones();
    CrieAcoes(janela);
    CrieMenuDeContexto(janela);

    // Every tool command sets its tool, or 0 when it is the current one already.
    for (const TDefComando& d : qx::Comandos()) {
        if (d.Grupo != 1) continue;
        const TFerramenta ferramenta = qx::FerramentaDoNumero(d.Tag);
        Registre(d.Id, [ferramenta](TModelo* m) {
            m->SetFerramenta(ferramenta != TFerramenta::Nenhuma && m->Ferramenta() == ferramenta
                                 ? TFerramenta::Nenhuma
                                 : ferramenta);
        });
    }

    connect(qApp, &QApplication::focusChanged, this, [this] { MarqueSujo(); });
    connect(&Plataforma(), &TPlataforma::AreaDeTransferenciaMudou, this,
            [this] { AtualizeAreaDeTransferencia(); });
    AtualizeAreaDeTransferencia();
    Atualize();
}

TqxComandos::~TqxComandos() = default;

void TqxComandos::CrieAcoes(QWidget* janela) {
    FFerramentas = new QActionGroup(this);
    // The optional policy lets the group have no checked tool, without which Atualize could not
    // uncheck the current one.
    FFerramentas->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const TDefComando& d : qx::Comandos()) {
        auto* acao = new QAction(QString::fromUtf8(d.Caption), janela);
        acao->setObjectName(QString::fromLatin1(d.Nome));
        acao->setToolTip(qx::DicaDoComando(d.Id));
        acao->setStatusTip(QString::fromUtf8(d.Hint));
        acao->setIcon(qx::IconeDoComando(d.Id));
        if (*d.Atalho)
            acao->setShortcut(QKeySequence(QString::fromLatin1(d.Atalho), QKeySequence::PortableText));
        acao->setData(d.Tag);
        acao->setCheckable(d.Marcavel);
        if (d.Grupo == 1) FFerramentas->addAction(acao);
        const C c = d.Id;
        // Qt has already toggled a checkable action when this signal arrives; the update that
        // Execute asks for sets the check back to what the rules say.
        connect(acao, &QAction::triggered, this, [this, c] { Execute(c); });
        janela->addAction(acao);
        FAcoes[static_cast<size_t>(qx::Indice(c))] = acao;
    }
    Acao(C::criar_Cancelar)->setChecked(true);
    Acao(C::verLogs)->setChecked(true);
}

void TqxComandos::CrieMenuDeContexto(QWidget* janela) {
    FMenuDeContexto = new QMenu(janela);
    FMenuDeContexto->setObjectName(QStringLiteral("ModeloOpc"));
    auto item = [this](C c, const QString& texto = QString()) {
        QAction* espelho = Espelho(c, texto.isEmpty() ? Acao(c)->text() : texto, FMenuDeContexto);
        espelho->setObjectName(QStringLiteral("menu_") + qx::NomeDoComando(c));
        FMenuDeContexto->addAction(espelho);
        return espelho;
    };
    // PrepareMenuDeContexto shows and hides these by position, so their order must match its array
    // of flags.
    FItensCondicionais = {item(C::ao_Ocultar, QStringLiteral("Ocultar")), item(C::ac_orgAtt), item(C::selAtt),
                          item(C::exp_Logico), item(C::GerarFisico)};
    FMenuDeContexto->addSeparator();
    item(C::edt_copy);
    item(C::edt_cut);
    item(C::edt_paste);
    FMenuDeContexto->addSeparator();
    // Ctrl+F belongs to "Exibir fonte": this item only shows the key.
    item(C::Exibir_fonte, QStringLiteral("E&ditar Fonte\tCtrl+F"));
    item(C::Del);
    FMenuDeContexto->addSeparator();
    for (C c : {C::Imprimir, C::arq_Salvar, C::arq_fechar, C::fisicoTemplate})
        item(c);
    connect(FMenuDeContexto, &QMenu::aboutToShow, this, &TqxComandos::PrepareMenuDeContexto);
}

QAction* TqxComandos::Espelho(C c, const QString& texto, QObject* dono) {
    QAction* comando = Acao(c);
    auto* espelho = new QAction(texto, dono);
    // The part before the tab: "E&ditar Fonte\tCtrl+F" gives "E&ditar Fonte", so a button that
    // shows the proxy does not display the key.
    espelho->setIconText(texto.section(QLatin1Char('\t'), 0, 0));
    espelho->setIcon(comando->icon());
    espelho->setCheckable(comando->isCheckable());
    espelho->setStatusTip(comando->statusTip());
    // The key a command owns is written beside a menu entry, never given to the proxy.
    if (!texto.contains(QLatin1Char('\t'))) {
        QString tecla = comando->shortcut().toString(QKeySequence::NativeText);
        if (tecla.isEmpty()) tecla = QString::fromLatin1(qx::Comando(c).AtalhoMostrado);
        if (!tecla.isEmpty()) espelho->setText(texto + QLatin1Char('\t') + tecla);
    }
    // Icon, text and status tip are left out, so a caller may replace them on the proxy and a
    // later change of the command does not undo it.
    auto sincronize = [comando, espelho] {
        espelho->setEnabled(comando->isEnabled());
        espelho->setChecked(comando->isChecked());
        espelho->setToolTip(comando->toolTip());
    };
    sincronize();
    connect(comando, &QAction::changed, espelho, sincronize);
    // A click toggles a checkable proxy by itself. The state is copied again after the command
    // ran, because a command that ends up unchanged may emit nothing that would correct the proxy.
    connect(espelho, &QAction::triggered, comando, [comando, sincronize] {
        comando->trigger();
        sincronize();
    });
    return espelho;
}

void TqxComandos::Registre(C c, TAcaoDoComando acao) {
    FTrabalho[static_cast<size_t>(qx::Indice(c))] = std::move(acao);
    MarqueSujo();
}

bool TqxComandos::Registrado(C c) const {
    return static_cast<bool>(FTrabalho[static_cast<size_t>(qx::Indice(c))]);
}

void TqxComandos::Execute(C c) {
    const TAcaoDoComando& trabalho = FTrabalho[static_cast<size_t>(qx::Indice(c))];
    TModelo* m = Modelo ? Modelo() : nullptr;
    // A command asked for while another one runs is dropped, not queued.
    if (trabalho && !FExecutando && (m || !qx::Comando(c).PrecisaModelo)) {
        // A command's work may open dialogs whose event loop delivers keys: no command runs inside another.
        FExecutando = true;
        if (AntesDoTrabalho) {
            AntesDoTrabalho();
            // The value applied may have changed the active model's state, not which model is active.
            m = Modelo ? Modelo() : nullptr;
        }
        if (m || !qx::Comando(c).PrecisaModelo) trabalho(m);
        FExecutando = false;
    }
    // Asked for even when no work ran, since the trigger may have toggled the action's check.
    MarqueSujo();
}

void TqxComandos::AtualizeAreaDeTransferencia() {
    FTextoNaAreaDeTransferencia = !Plataforma().TextoDaAreaDeTransferencia().isEmpty();
    MarqueSujo();
}

TEstadoDoShell TqxComandos::Estado() const {
    TEstadoDoShell e;
    e.Colete(Modelo ? Modelo() : nullptr);
    // The history comes after the model, because TemModelo is filled in by the step above.
    e.Colete(e.TemModelo && Memoria ? Memoria() : nullptr);
    e.AreaDeTransferenciaComTexto = PodeColar ? PodeColar() : FTextoNaAreaDeTransferencia;
    e.FocoNoDesenho = FocoNoDesenho && FocoNoDesenho();
    e.LogVisivel = !LogVisivel || LogVisivel();
    e.ExibirHint = !ExibirHint || ExibirHint();
    for (size_t i = 0; i < FTrabalho.size(); ++i)
        e.ComAcao.set(i, static_cast<bool>(FTrabalho[i]));
    return e;
}

void TqxComandos::MarqueSujo() {
    // Starting an active timer would restart it, so an update already pending is left alone.
    if (!FAgenda.isActive()) FAgenda.start();
}

void TqxComandos::Atualize() {
    // This run satisfies the pending request. A request made from here on starts the timer again
    // and gets a pass of its own.
    FAgenda.stop();
    const TEstadoDoShell e = Estado();
    FAplicado = qx::RegrasDosComandos(e);
    for (const TDefComando& d : qx::Comandos()) {
        QAction* acao = Acao(d.Id);
        const TEstadoComando& s = FAplicado[d.Id];
        acao->setEnabled(s.Habilitado);
        // setChecked does not emit triggered, so applying a state does not run the command's work.
        if (d.Marcavel && s.Marcado) acao->setChecked(true);
    }
    // Unchecking comes last, so the exclusive tool group never sees two checked actions.
    for (const TDefComando& d : qx::Comandos())
        if (d.Marcavel && !FAplicado[d.Id].Marcado) Acao(d.Id)->setChecked(false);
    Acao(C::edt_Desfazer)->setToolTip(qx::DicaDoComando(C::edt_Desfazer, FAplicado.DicaDesfazer));
    Acao(C::edt_Refazer)->setToolTip(qx::DicaDoComando(C::edt_Refazer, FAplicado.DicaRefazer));
    // Raised at each update with such a model, even when the type is the same as before, so the
    // receiver must cope with repeats.
    if (e.TemModelo &&
        (e.TipoDeModelo == TTipoDeModelo::Conceitual || e.TipoDeModelo == TTipoDeModelo::Logico) && ModoMudou)
        ModoMudou(e.TipoDeModelo);
    ++FAtualizacoes;
    emit Atualizado();
}

void TqxComandos::PrepareMenuDeContexto() {
    // A delayed update may still be pending when the menu opens; applying it now keeps stale
    // states off the menu.
    Atualize();
    const auto itens = qx::ItensDoMenuDeContexto(Estado());
    if (!itens) return;
    const std::array<bool, 5> visiveis = {itens->Ocultar, itens->Organizar, itens->Selecionar,
                                          itens->GerarLogico, itens->GerarFisico};
    for (size_t i = 0; i < visiveis.size(); ++i)
        FItensCondicionais[i]->setVisible(visiveis[i]);
}
