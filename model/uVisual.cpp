/*
 * Keeps the set of open models with one active model, and creates, opens, switches and closes
 * them. FDonos owns the models and FModelos lists the same objects as plain pointers, so both must
 * be changed together. gera wires a new model to the workspace, activates it and sends a file name
 * through LoadFromFile, which picks the XML or the binary reader. SetModelo is the switching point
 * where the scroll position and the active undo history follow the model.
 */
#include "model/uVisual.h"

#include "model/uArquivo.h"
#include "model/uBinario.h"
#include "model/uMemoria.h"
#include "model/uXml.h"
#include "shell/WriterMsg.h"
#include "shell/uAux.h"

#include <QFileInfo>
#include <algorithm>

namespace qx {

// Only the part after the last dot counts: "rede.v2.Xml" is XML, while a name without an extension
// goes to the binary reader.
bool EhArquivoXML(const QString& arq) {
    return QFileInfo(arq).suffix().toUpper() == QLatin1String("XML");
}

QString GeraNomeModelo(TTipoDeModelo tipo, const TVisual* visual) {
    QString prefixo;
    switch (tipo) {
    case TTipoDeModelo::Conceitual:
        prefixo = QStringLiteral("CONCEITUAL");
        break;
    case TTipoDeModelo::Logico:
        // The accented capital O (0xD3) becomes a plain O, so the prefix does not carry that
        // accent.
        prefixo = TModelo::GetStrTipoDeModelo(TTipoDeModelo::Logico).replace(QChar(0xD3), QLatin1Char('O'));
        break;
    case TTipoDeModelo::Normatizado:
        prefixo = QStringLiteral("NORMATIZADO");
        break;
    case TTipoDeModelo::Fisico:
        prefixo = TModelo::GetStrTipoDeModelo(TTipoDeModelo::Fisico).replace(QChar(0xCD), QLatin1Char('I'));
        break;
    }
    prefixo += QLatin1Char('_');
    if (!visual || visual->Modelos().empty()) return prefixo + QLatin1Char('1');
    // Gaps are filled and letter case is ignored: with "conceitual_1" and "CONCEITUAL_3" open, the
    // result is "CONCEITUAL_2".
    for (int n = 1;; ++n) {
        const QString candidato = prefixo + QString::number(n);
        const bool usado =
            std::any_of(visual->Modelos().begin(), visual->Modelos().end(), [&](const TModelo* m) {
                return m->Nome().compare(candidato, Qt::CaseInsensitive) == 0;
            });
        if (!usado) return candidato;
    }
}

} // namespace qx

TVisual::TVisual(TCodecInstantaneo* codec)
    : FMemoria(std::make_unique<TMemoria>(codec ? codec : qx::CodecBinario())) {}

// Destroying the models in the body keeps FMemoria alive meanwhile; left to member destruction,
// FMemoria would go first, being declared last.
TVisual::~TVisual() {
    FModelo = nullptr;
    FModelos.clear();
    FDonos.clear();
}

// With `novo` true a given file name is ignored and a blank named model results.
TModelo* TVisual::gera(const QString& arq, bool novo) {
    const QString nome = GeraNomeModelo(TTipoDeModelo::Conceitual);
    auto modelo = std::make_unique<TModelo>();
    TModelo* m = modelo.get();
    m->Visual = this;
    m->SetWriter(Writer);
    if (Writer) Writer->write(QStringLiteral("Criação de novo esquema"), false, false);
    if (novo || arq.isEmpty()) {
        m->SetNome(nome);
        m->SetNovo(true);
    } else {
        m->SetArquivo(arq);
        m->SetNovo(false);
    }
    m->OnSelect = OnSelected;
    m->onBaseMouseMove = onBaseMouseMove;
    // Handlers that are not set here are not copied, so the model keeps whatever it has for them.
    if (ModeloMudou) m->ModeloMudou = ModeloMudou;
    if (OnErro) m->onErro = OnErro;
    if (OnLoadProgress) m->OnLoadProgress = OnLoadProgress;
    if (OnModeloQuestion) m->onQuestao = OnModeloQuestion;
    FModelos.push_back(m);
    FDonos.push_back(std::move(modelo));
    // The history must exist before SetModelo, which activates it by model.
    if (Historico) FMemoria->AddModelo(m);
    // The model has to be active before loading: CarregueXML records the first undo state only for
    // the active model, and Fecha closes the active one if the opening fails.
    SetModelo(m);
    if (!arq.isEmpty() && !novo && !LoadFromFile(arq, nome, m)) {
        Fecha();
        return nullptr;
    }
    m->SetMudou(false);
    FMemoria->ForcerFliquer();
    return m;
}

bool TVisual::LoadFromFile(const QString& arq, const QString& onErroNome, TModelo* oModelo) {
    if (!qx::EhArquivoXML(arq)) return CarregueBinario(arq, onErroNome, oModelo);
    // Taken before reading, since a reading that fails midway may already have changed the type.
    const TTipoDeModelo tipo = oModelo->TipoDeModelo();
    if (CarregueXML(arq, onErroNome, oModelo)) return true;
    // What a failed reading made stays nowhere: the model is blank again, of the type it had.
    qx::EsvazieModelo(*oModelo);
    oModelo->SetTipoDeModeloDireto(tipo);
    oModelo->SetMudou(false);
    return false;
}

bool TVisual::CarregueXML(const QString& arq, const QString& onErroNome, TModelo* oModelo) {
    oModelo->Colando = false;
    if (Writer) Writer->write(QStringLiteral("Abrindo arquivo \"%1\"...").arg(arq), false, false);
    // In parts when the fast reader reads the file (no tree of the whole document is ever held); otherwise
    // the general reader reads it whole, and tells what is wrong with it.
    QString folha;
    // Geral hands the file to the general reader below. Any result other than Geral and Lida skips
    // that reader and ends as a failure.
    const TModelo::TLeituraEmPartes emPartes =
        TodoDeUmaVez ? TModelo::TLeituraEmPartes::Geral : oModelo->LeiaXmlEmPartes(arq, folha);
    bool ok = emPartes == TModelo::TLeituraEmPartes::Lida;
    if (emPartes == TModelo::TLeituraEmPartes::Geral) {
        TXmlDocumento doc;
        QByteArray bytes;
        QString causa;
        bool lido = qx::LeiaArquivo(arq, bytes, &causa);
        // An empty file is read without error, so it gets its own cause here instead of a parser
        // message.
        if (lido && bytes.isEmpty()) {
            lido = false;
            causa = QStringLiteral("o arquivo está vazio");
        }
        TXmlErro erro;
        if (lido && !doc.Leia(bytes, &erro)) {
            lido = false;
            causa = bytes.startsWith(qx::CabecalhoBinario())
                        ? QStringLiteral("é um modelo binário, não um documento XML (a extensão dos modelos "
                                         "binários é .qxm)")
                        : QStringLiteral("não é um documento XML válido: %1").arg(erro.Texto());
        }
        // Frees the file's bytes before the objects are built, so they are not held beside the
        // document tree.
        bytes = QByteArray();
        if (!lido) {
            // The window's text, then the file and what is wrong with it on the next line.
            const QString msg = QStringLiteral("Erro ao abrir o arquivo XML!\r\"%1\": %2").arg(arq, causa);
            if (Writer) Writer->write(msg, true, false);
            if (OnErro) OnErro(nullptr, msg, 0);
        } else {
            ok = oModelo->LoadFromXML(doc);
            folha = doc.FolhaDeEstilo();
        }
    }
    if (ok) {
        oModelo->SetNovo(false);
        oModelo->SetArquivo(arq);
        // The stylesheet line is kept whole, as the second line of the file had it.
        oModelo->SetXsl(folha.isEmpty() ? QString() : QStringLiteral("<?xml-stylesheet %1?>").arg(folha));
        oModelo->SetFliquer(0);
        // Ativo() is the active model's history, so loading into another model must not record
        // there. It may be null, as when Historico is off.
        if (FModelo == oModelo) {
            FMemoria->InitializeAtual();
            if (TCtlMem* mem = FMemoria->Ativo()) mem->Add(false);
        }
        oModelo->SetMudou(false);
    } else {
        oModelo->SetNome(onErroNome);
        oModelo->SetNovo(true);
        oModelo->SetArquivo(QString());
        oModelo->SetMudou(false);
    }
    if (Writer) {
        // One line for the objects read, unless the log was asked for one line each.
        Writer->ResumaDetalhes(QStringLiteral("Objetos recriados: %1"));
        Writer->write(QStringLiteral("Fim do processo de abertura do arquivo \"%1\"").arg(arq), false, false);
    }
    return ok;
}

void TVisual::SetModelo(TModelo* m) {
    // The outgoing model's position is saved before FModelo changes, and given back when that
    // model is activated again.
    if (FModelo && Rolagem) FModelo->SetScrollPos(Rolagem->Posicao());
    FModelo = m;
    if (m) {
        if (Rolagem) Rolagem->SetPosicao(m->ScrollPos());
        FMemoria->AtivarByModelo(m);
    } else {
        FMemoria->AtivarByModelo(nullptr);
    }
}

// Closes the active model without looking at Mudou, so a caller that cares about unsaved changes
// must check first. With no active model it does nothing and still returns true.
bool TVisual::Fecha() {
    auto it = std::find(FModelos.begin(), FModelos.end(), FModelo);
    if (!FModelo || it == FModelos.end()) return true;
    const auto indice = static_cast<size_t>(it - FModelos.begin());
    TModelo* fechado = FModelo;
    fechado->SetSelecionado(nullptr);
    fechado->LimpeMultSelecao();
    FMemoria->DeleteModelo(fechado);
    // Cleared before the model is destroyed, because SetModelo below would otherwise store the
    // scroll position in a deleted object.
    FModelo = nullptr;
    FModelos.erase(it);
    // This erasure destroys the model, so its history and selection are dealt with earlier.
    FDonos.erase(
        std::find_if(FDonos.begin(), FDonos.end(), [&](const auto& d) { return d.get() == fechado; }));
    if (FModelos.empty())
        SetModelo(nullptr);
    else
        SetModelo(FModelos[std::min(indice, FModelos.size() - 1)]);
    return true;
}

// An index out of range returns null and leaves the active model as it was.
TModelo* TVisual::SelecioneModelo(int index) {
    if (index < 0 || static_cast<size_t>(index) >= FModelos.size()) return nullptr;
    SetModelo(FModelos[static_cast<size_t>(index)]);
    return FModelo;
}

// Each entry carries the model's position, the index SelecioneModelo takes; closing a model shifts
// the later ones.
void TVisual::GetModelos(TGeralList& lista) const {
    for (size_t i = 0; i < FModelos.size(); ++i)
        lista.Add(FModelos[i]->Nome(), 0, static_cast<int>(i), nullptr);
}

QStringList TVisual::GetModelos() const {
    QStringList nomes;
    for (const TModelo* m : FModelos)
        nomes << m->Nome();
    return nomes;
}

int TVisual::QtdModeloNaoSalvo() const {
    return static_cast<int>(
        std::count_if(FModelos.begin(), FModelos.end(), [](const TModelo* m) { return m->Mudou(); }));
}

bool TVisual::JaEstaAberto(const QString& arq) const {
    // Paths are compared absolute, so "./a.xml" and "/home/x/a.xml" are the same file.
    const QString alvo = QFileInfo(arq).absoluteFilePath();
    return std::any_of(FModelos.begin(), FModelos.end(), [&](const TModelo* m) {
        // Models without a file are skipped, so they never match a path.
        return !m->Arquivo().isEmpty() && QFileInfo(m->Arquivo()).absoluteFilePath() == alvo;
    });
}

// The argument must already be upper-case. Unlike JaEstaAberto, this compares the path as stored,
// so a relative and an absolute form of one file differ.
bool TVisual::ModeloFindByArq(const QString& arqMaiusculo) const {
    return std::any_of(FModelos.begin(), FModelos.end(),
                       [&](const TModelo* m) { return m->Arquivo().toUpper() == arqMaiusculo; });
}

void TVisual::ProcesseTecla(TEventoTecla& e) {
    if (FModelo) FModelo->KeyDown(e);
}
