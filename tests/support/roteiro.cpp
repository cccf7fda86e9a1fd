/*
 * Plays the program's platform from a queue of announced steps. The announcing methods append a
 * step and return the object for chaining; the overrides describe what the program asked to show,
 * let Proximo match it against the next step and turn that step into the answer. A mismatch fails
 * the test but still yields a neutral answer, so the program under test can carry on.
 */
#include "tests/support/roteiro.h"

#include <QTest>
#include <QTimeZone>

namespace qxtest {

namespace {
void Falhe(const QString& texto) {
    // Recorded as a failure of the running test function; the program goes on with a neutral answer.
    QTest::qFail(qPrintable(texto), __FILE__, __LINE__);
}
} // namespace

TRoteiro::TRoteiro() : Relogio(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone::utc()) {
    DefinaPlataforma(this);
}

TRoteiro::~TRoteiro() {
    // A test that already called Confira does not get its unused steps reported twice.
    if (!FConferido) Confira();
    DefinaPlataforma(nullptr);
}

TRoteiro& TRoteiro::Caixa(const QString& titulo, const QString& trecho, TBotao resposta) {
    TPasso p;
    p.Tipo = QStringLiteral("caixa");
    p.Titulo = titulo;
    p.Trecho = trecho;
    p.Resposta = resposta;
    FPassos << p;
    return *this;
}

TRoteiro& TRoteiro::Dialogo(const QString& objectName, std::function<int(QDialog&)> passo) {
    TPasso p;
    p.Tipo = QStringLiteral("dialogo");
    p.Titulo = objectName;
    p.Dialogo = std::move(passo);
    FPassos << p;
    return *this;
}

TRoteiro& TRoteiro::Abrir(const QString& arquivo, int filtro) {
    TPasso p;
    p.Tipo = QStringLiteral("abrir");
    p.Arquivo = arquivo;
    p.Filtro = filtro;
    FPassos << p;
    return *this;
}

TRoteiro& TRoteiro::Salvar(const QString& arquivo, int filtro) {
    TPasso p;
    p.Tipo = QStringLiteral("salvar");
    p.Arquivo = arquivo;
    p.Filtro = filtro;
    FPassos << p;
    return *this;
}

TRoteiro& TRoteiro::Pasta(const QString& pasta) {
    TPasso p;
    p.Tipo = QStringLiteral("pasta");
    p.Arquivo = pasta;
    FPassos << p;
    return *this;
}

TRoteiro& TRoteiro::Desktop(bool aceito) {
    TPasso p;
    p.Tipo = QStringLiteral("desktop");
    p.Aceito = aceito;
    FPassos << p;
    return *this;
}

void TRoteiro::Confira() {
    FConferido = true;
    if (FUsados < FPassos.size()) {
        // With three steps announced and one used, the message counts two and names the second
        // step, by its file when it has no title.
        const TPasso& p = FPassos.at(FUsados);
        Falhe(QStringLiteral("roteiro: %1 passo(s) não usado(s), o primeiro: %2 \"%3\"")
                  .arg(FPassos.size() - FUsados)
                  .arg(p.Tipo, p.Titulo.isEmpty() ? p.Arquivo : p.Titulo));
    }
}

const TRoteiro::TPasso* TRoteiro::Proximo(const TVisto& visto) {
    // Recorded before matching, so Vistos also holds what was unexpected.
    FVistos << visto;
    if (FUsados >= FPassos.size()) {
        Falhe(QStringLiteral("roteiro: %1 inesperado: \"%2\" %3").arg(visto.Tipo, visto.Titulo, visto.Texto));
        return nullptr;
    }
    const TPasso& p = FPassos.at(FUsados);
    const bool tipoCerto = p.Tipo == visto.Tipo;
    // An empty title accepts any caption, and captions of file and folder dialogs are not compared
    // at all.
    const bool tituloCerto =
        p.Titulo.isEmpty() || p.Tipo != QLatin1String("caixa") || p.Titulo == visto.Titulo;
    // A dialog's name must match exactly, even when the announced one is empty.
    const bool dialogoCerto = p.Tipo != QLatin1String("dialogo") || p.Titulo == visto.Titulo;
    const bool trechoCerto = p.Trecho.isEmpty() || visto.Texto.contains(p.Trecho);
    if (!tipoCerto || !tituloCerto || !dialogoCerto || !trechoCerto) {
        Falhe(QStringLiteral("roteiro: esperava %1 \"%2\" (%3), veio %4 \"%5\" %6")
                  .arg(p.Tipo, p.Titulo, p.Trecho, visto.Tipo, visto.Titulo, visto.Texto));
        return nullptr;
    }
    // Only a match advances the queue: if B appears while A is due, A stays due. Advancing before
    // the answer is given lets a dialog's step open further boxes, which take the steps after it.
    // The returned pointer refers into FPassos, so it holds only until another step is appended.
    ++FUsados;
    return &p;
}

TBotao TRoteiro::Caixa(QWidget*, TIconeCaixa icone, const QString& titulo, const QString& texto,
                       TBotoes botoes, TBotao padrao) {
    const TPasso* p = Proximo({QStringLiteral("caixa"), titulo, texto, icone, botoes, padrao});
    // The neutral answer is Cancelar when the box offers it, otherwise the box's default button.
    if (!p) return botoes.testFlag(TBotao::Cancelar) ? TBotao::Cancelar : padrao;
    // An answer the box has no button for fails the test, yet is still returned.
    if (!botoes.testFlag(p->Resposta))
        Falhe(QStringLiteral("roteiro: a caixa \"%1\" não tem o botão pedido").arg(titulo));
    return p->Resposta;
}

int TRoteiro::Execute(QDialog& dialogo) {
    const TPasso* p = Proximo({QStringLiteral("dialogo"), dialogo.objectName(), dialogo.windowTitle()});
    if (!p) return QDialog::Rejected;
    // Shown without a nested event loop, so the step can look at a laid-out dialog.
    dialogo.show();
    // A step announced without a function counts as a rejected dialog.
    const int resultado = p->Dialogo ? p->Dialogo(dialogo) : QDialog::Rejected;
    dialogo.hide();
    // Set last, so result() agrees with the returned code even if the step called accept() or
    // reject() with another outcome.
    dialogo.setResult(resultado);
    return resultado;
}

TArquivoEscolhido TRoteiro::AbraArquivo(QWidget*, const QString& titulo, const QString& pasta,
                                        const QStringList& filtros, int) {
    // Kept even when the dialog turns out to be unexpected.
    FUltimosFiltros = filtros;
    const TPasso* p = Proximo({QStringLiteral("abrir"), titulo, pasta});
    if (!p) return {};
    return {p->Arquivo, p->Filtro};
}

TArquivoEscolhido TRoteiro::SalveArquivo(QWidget*, const QString& titulo, const QString& pasta,
                                         const QString& nome, const QStringList& filtros, int) {
    FUltimosFiltros = filtros;
    // Folder and suggested name are recorded as one text, such as "/tmp|m.xml".
    const TPasso* p = Proximo({QStringLiteral("salvar"), titulo, pasta + QLatin1Char('|') + nome});
    if (!p) return {};
    return {p->Arquivo, p->Filtro};
}

QString TRoteiro::EscolhaPasta(QWidget*, const QString& titulo, const QString& inicial) {
    const TPasso* p = Proximo({QStringLiteral("pasta"), titulo, inicial});
    return p ? p->Arquivo : QString();
}

bool TRoteiro::AbraNoDesktop(const QString& arquivo) {
    const TPasso* p = Proximo({QStringLiteral("desktop"), QString(), arquivo});
    return p && p->Aceito;
}

void TRoteiro::CopieParaAreaDeTransferencia(const QString& texto) {
    // Stored before the signal, so a slot that reads the clipboard text back gets the new value.
    FAreaDeTransferencia = texto;
    emit AreaDeTransferenciaMudou();
}

} // namespace qxtest
