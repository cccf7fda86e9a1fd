/*
 * Puts message boxes, dialogs, file choosers, the clipboard, the file opener and the clock behind
 * the TPlataforma interface. Callers go through Plataforma, which returns the installed object or
 * else a desktop one built on first use. Caixa turns a set of TBotao flags into buttons and the
 * click back into a flag. The helpers at the end are calls to it with a fixed icon and set of
 * buttons.
 */
#include "shell/ui/uPlataforma.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// Ties a flag to its label and Qt role. Having its own labels keeps the buttons in Portuguese
// whatever translation Qt has loaded.
struct TBotaoDaCaixa {
    TBotao Botao;
    const char* Texto; // UTF-8
    QMessageBox::ButtonRole Papel;
};

// A flag without a row here would get no button. Qt arranges the buttons by role in the desktop's
// style, so the order on screen can differ from this one.
constexpr TBotaoDaCaixa BotoesDaCaixa[] = {
    {TBotao::Sim, "Sim", QMessageBox::YesRole},
    {TBotao::Nao, "Não", QMessageBox::NoRole},
    {TBotao::SimParaTodos, "Sim para Todos", QMessageBox::YesRole},
    {TBotao::NaoParaTodos, "Não para Todos", QMessageBox::NoRole},
    {TBotao::OK, "OK", QMessageBox::AcceptRole},
    {TBotao::Cancelar, "Cancelar", QMessageBox::RejectRole},
};

QMessageBox::Icon IconeDe(TIconeCaixa icone) {
    switch (icone) {
    case TIconeCaixa::Erro:
        return QMessageBox::Critical;
    case TIconeCaixa::Aviso:
        return QMessageBox::Warning;
    case TIconeCaixa::Informacao:
        return QMessageBox::Information;
    case TIconeCaixa::Pergunta:
        // Leaves the switch for the return below, which gives the question icon.
        break;
    }
    return QMessageBox::Question;
}

// "Filtro (*.a *.b)" entries joined as Qt's file dialogs expect them.
QString FiltrosDoDialogo(const QStringList& filtros) {
    return filtros.join(QStringLiteral(";;"));
}

// Filter numbers count from 1. Choosing the second entry gives indexOf 1 and so 2; an unknown text
// gives -1 and falls back to 1.
int IndiceDoFiltro(const QStringList& filtros, const QString& escolhido) {
    const int i = static_cast<int>(filtros.indexOf(escolhido));
    return i < 0 ? 1 : i + 1;
}

// The reverse of IndiceDoFiltro. A number outside 1 to the list's size gives an empty string,
// which leaves the starting filter to Qt.
QString FiltroInicial(const QStringList& filtros, int filtro) {
    return filtro >= 1 && filtro <= filtros.size() ? filtros.at(filtro - 1) : QString();
}

// The real desktop: Qt's message boxes and dialogs, the system clipboard, the desktop's file opener.
class TPlataformaDesktop : public TPlataforma {
public:
    TPlataformaDesktop() {
        // The clipboard belongs to the application object, so the first call to Plataforma must
        // come after that exists; otherwise clipboard changes are not passed on.
        if (auto* area = QGuiApplication::clipboard())
            connect(area, &QClipboard::dataChanged, this, &TPlataforma::AreaDeTransferenciaMudou);
    }

    TBotao Caixa(QWidget* pai, TIconeCaixa icone, const QString& titulo, const QString& texto, TBotoes botoes,
                 TBotao padrao) override {
        // Texts break lines with CR alone, as the program's messages are written; the box breaks them on LF.
        QString linhas = texto;
        // Pairs go first: replacing CR alone would turn one CR LF into two line feeds and show a
        // blank line.
        linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox caixa(IconeDe(icone), titulo, linhas, QMessageBox::NoButton, pai);
        // An empty set would add no button from the table, so it becomes a plain OK.
        if (!botoes) botoes = TBotao::OK;
        QHash<QAbstractButton*, TBotao> quais;
        for (const auto& b : BotoesDaCaixa) {
            if (!botoes.testFlag(b.Botao)) continue;
            QPushButton* botao = caixa.addButton(QString::fromUtf8(b.Texto), b.Papel);
            quais.insert(botao, b.Botao);
            if (b.Botao == padrao) caixa.setDefaultButton(botao);
            // Esc and the close button act as Cancelar when that is offered, otherwise as the
            // default. For Sim and Nao with Nao as the default, Esc means Nao.
            if (b.Botao == TBotao::Cancelar || (b.Botao == padrao && !botoes.testFlag(TBotao::Cancelar)))
                caixa.setEscapeButton(botao);
        }
        caixa.exec();
        // If no known button was clicked, the default is the answer.
        return quais.value(caixa.clickedButton(), padrao);
    }

    // Modal dialogs run through here so that an installed platform can answer them without showing
    // them.
    int Execute(QDialog& dialogo) override { return dialogo.exec(); }

    TArquivoEscolhido AbraArquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                  const QStringList& filtros, int filtro) override {
        QString escolhido = FiltroInicial(filtros, filtro);
        const QString arq =
            QFileDialog::getOpenFileName(pai, titulo, pasta, FiltrosDoDialogo(filtros), &escolhido);
        return {arq, IndiceDoFiltro(filtros, escolhido)};
    }

    TArquivoEscolhido SalveArquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                   const QString& nome, const QStringList& filtros, int filtro) override {
        QString escolhido = FiltroInicial(filtros, filtro);
        // Without a name the chooser just opens in the folder; with one, the name is proposed
        // there, as in "pasta/nome".
        const QString inicial = nome.isEmpty() ? pasta : pasta + QLatin1Char('/') + nome;
        const QString arq =
            QFileDialog::getSaveFileName(pai, titulo, inicial, FiltrosDoDialogo(filtros), &escolhido);
        return {arq, IndiceDoFiltro(filtros, escolhido)};
    }

    QString EscolhaPasta(QWidget* pai, const QString& titulo, const QString& inicial) override {
        return QFileDialog::getExistingDirectory(pai, titulo, inicial, QFileDialog::ShowDirsOnly);
    }

    bool AbraNoDesktop(const QString& arquivo) override {
        // True means the desktop accepted the request, not that the file was seen to open.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    }

    QString TextoDaAreaDeTransferencia() const override {
        const auto* area = QGuiApplication::clipboard();
        // Without a clipboard the text reads as empty, and copying does nothing.
        return area ? area->text() : QString();
    }

    void CopieParaAreaDeTransferencia(const QString& texto) override {
        if (auto* area = QGuiApplication::clipboard()) area->setText(texto);
    }

    QDateTime Agora() const override { return QDateTime::currentDateTime(); }
};

TPlataforma* Instalada = nullptr;

} // namespace

TPlataforma& Plataforma() {
    if (Instalada) return *Instalada;
    // Built on the first call that finds nothing installed, and then kept for the rest of the run.
    static TPlataformaDesktop desktop;
    return desktop;
}

// Stores the bare pointer without taking ownership: the object must outlive its use here, and null
// brings the desktop back.
void DefinaPlataforma(TPlataforma* p) {
    Instalada = p;
}

void CaixaDeErro(QWidget* pai, const QString& texto) {
    Plataforma().Caixa(pai, TIconeCaixa::Erro, QStringLiteral("Erro na Operação"), texto, TBotao::OK,
                       TBotao::OK);
}

void CaixaDeAviso(QWidget* pai, const QString& texto) {
    Plataforma().Caixa(pai, TIconeCaixa::Aviso, QStringLiteral("Aviso:"), texto, TBotao::OK, TBotao::OK);
}

void CaixaDeInforme(QWidget* pai, const QString& texto, const QString& titulo) {
    Plataforma().Caixa(pai, TIconeCaixa::Informacao,
                       titulo.isEmpty() ? QStringLiteral("Quadrix 3.0") : titulo, texto, TBotao::OK,
                       TBotao::OK);
}

bool PergunteSimNao(QWidget* pai, const QString& titulo, const QString& texto, TBotao padrao) {
    // Cancelar is not offered, so Esc answers with padrao: false when that is Nao, true when it is
    // Sim.
    return Plataforma().Caixa(pai, TIconeCaixa::Pergunta, titulo, texto, TBotao::Sim | TBotao::Nao, padrao) ==
           TBotao::Sim;
}
