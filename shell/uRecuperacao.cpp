/*
 * Keeps copies of modified models on disk and finds those left by programs that ended without
 * clearing up. The constructor makes and locks a folder for this run; Foto then either writes a
 * model through Grave or puts it into FPendentes, which Agende and the timer's GravePendentes work
 * off later. FRegistros holds a model's file number and last write time under its address, and
 * FPendentes holds plain pointers, so Retire has to run before a model is destroyed. Abandonados
 * locks leftover folders and lists their models, and Descarte deletes those folders.
 */
#include "shell/uRecuperacao.h"

#include "model/mer.h"
#include "model/uArquivo.h"
#include "model/uBinario.h"
#include "shell/uLocais.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString NomeDaTrava = QStringLiteral("dono.lock");

QString ArquivoDeDados(const QString& pasta, int numero) {
    return pasta + QLatin1Char('/') + QString::number(numero) + QStringLiteral(".qxm");
}

QString ArquivoDeDescricao(const QString& pasta, int numero) {
    return pasta + QLatin1Char('/') + QString::number(numero) + QStringLiteral(".json");
}

// A lock that a running program never loses to age: only a lock whose process is gone (or whose number now
// belongs to another program) counts as stale.
std::unique_ptr<QLockFile> NovaTrava(const QString& pasta) {
    auto trava = std::make_unique<QLockFile>(pasta + QLatin1Char('/') + NomeDaTrava);
    trava->setStaleLockTime(0);
    return trava;
}

} // namespace

TRecuperacao::TRecuperacao(const QString& raiz) : FRaiz(raiz) {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { GravePendentes(); });
    if (!QDir().mkpath(raiz)) {
        FErro = QStringLiteral("Não foi possível criar a pasta de recuperação \"%1\".")
                    .arg(QDir::toNativeSeparators(raiz));
        return;
    }
    // The process number names the folder for a person looking into it; the random part keeps a reused
    // number from meeting a folder left behind.
    const QString nome = QStringLiteral("%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QString pasta = QDir(raiz).filePath(nome);
    auto trava = NovaTrava(pasta);
    // The folder has to exist before the lock file can be made in it. tryLock(0) does not wait, so
    // a lock that cannot be had fails at once.
    if (!QDir().mkpath(pasta) || !trava->tryLock(0)) {
        FErro = QStringLiteral("Não foi possível criar a pasta de recuperação \"%1\".")
                    .arg(QDir::toNativeSeparators(pasta));
        QDir(pasta).removeRecursively();
        return;
    }
    // Ativa() tests FPasta, so it is set only once the folder exists and is locked; the other
    // methods rely on that.
    FTrava = std::move(trava);
    FPasta = pasta;
}

TRecuperacao::~TRecuperacao() {
    // Lets go of the locks on leftover folders but keeps the folders, so models that were not
    // discarded can be offered at a later start.
    FAbandonadas.clear();
    if (!Ativa()) return;
    // Unlocked before the deletion, because Windows does not delete a lock file that is still
    // open.
    FTrava->unlock();
    QDir(FPasta).removeRecursively();
}

QString TRecuperacao::RaizPadrao(const TLocais& locais) {
    if (locais.Portatil) return locais.appDir + QStringLiteral("Recuperacao");
    QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty()) cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/Quadrix/Recuperacao");
}

// The built-in clock starts near 0 on its first call and never goes negative, which leaves -1 free
// to mean "never written" in Gravado.
qint64 TRecuperacao::Agora() const {
    if (Relogio) return Relogio();
    static QElapsedTimer inicio;
    if (!inicio.isValid()) inicio.start();
    return inicio.elapsed();
}

// Numbers only count up, so a model that was retired and changed again gets a new file. The
// reference is good only until FRegistros next changes.
TRecuperacao::TRegistro& TRecuperacao::RegistroDe(const TModelo& modelo) {
    auto it = FRegistros.find(&modelo);
    if (it == FRegistros.end()) it = FRegistros.insert(&modelo, TRegistro{FProximo++, -1});
    return *it;
}

QString TRecuperacao::ArquivoDe(const TModelo& modelo) const {
    const auto it = FRegistros.constFind(&modelo);
    if (!Ativa() || it == FRegistros.constEnd() || it->Gravado < 0) return QString();
    return ArquivoDeDados(FPasta, it->Numero);
}

void TRecuperacao::Foto(TModelo& modelo) {
    if (!Ativa()) return;
    if (!modelo.Mudou()) {
        Retire(modelo);
        return;
    }
    // With Intervalo 30000 and a last write at 10000, a snapshot at 25000 finds 15000 elapsed and
    // waits; an idle timer is then started for 10000 + 30000 - 25000 = 15000 ms. A model never
    // written does not wait.
    const TRegistro& registro = RegistroDe(modelo);
    if (registro.Gravado < 0 || Agora() - registro.Gravado >= Intervalo) {
        FPendentes.remove(&modelo);
        Grave(modelo);
    } else {
        FPendentes.insert(&modelo);
    }
    Agende();
}

bool TRecuperacao::Grave(TModelo& modelo) {
    if (!Ativa()) return false;
    if (PodeGravar && !PodeGravar(modelo)) {
        FPendentes.insert(&modelo);
        Agende();
        return false;
    }
    TRegistro& registro = RegistroDe(modelo);
    QJsonObject descricao;
    descricao.insert(QStringLiteral("nome"), modelo.Nome());
    descricao.insert(QStringLiteral("arquivo"), modelo.Arquivo());
    descricao.insert(QStringLiteral("novo"), modelo.Novo());
    descricao.insert(QStringLiteral("quando"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    QString erro;
    // The description goes last: a file without one is never offered.
    const bool ok =
        qx::GraveArquivo(ArquivoDeDados(FPasta, registro.Numero), qx::GraveArquivoBinario(modelo), &erro) &&
        qx::GraveArquivo(ArquivoDeDescricao(FPasta, registro.Numero),
                         QJsonDocument(descricao).toJson(QJsonDocument::Indented), &erro);
    // Set after a failure too, so that snapshots on a full disk do not bring a new attempt, and a
    // new FalhaAoGravar, before Intervalo has passed.
    registro.Gravado = Agora();
    if (!ok && FalhaAoGravar) FalhaAoGravar(erro);
    return ok;
}

void TRecuperacao::Retire(const TModelo& modelo) {
    FPendentes.remove(const_cast<TModelo*>(&modelo));
    const auto it = FRegistros.find(&modelo);
    if (it == FRegistros.end()) return;
    if (Ativa()) {
        // The description goes first, the reverse of the order in Grave: if the program dies
        // between the two removals, the data file left alone is not offered.
        QFile::remove(ArquivoDeDescricao(FPasta, it->Numero));
        QFile::remove(ArquivoDeDados(FPasta, it->Numero));
    }
    FRegistros.erase(it);
}

void TRecuperacao::Agende() {
    if (FPendentes.isEmpty()) {
        FTimer.stop();
        return;
    }
    // The earliest time one of the waiting models may be written again.
    qint64 espera = Intervalo;
    for (TModelo* m : std::as_const(FPendentes)) {
        const TRegistro& r = RegistroDe(*m);
        espera = std::min(espera, r.Gravado < 0 ? 0 : std::max<qint64>(0, r.Gravado + Intervalo - Agora()));
    }
    // A model that could not be written yet is tried again a second later at the soonest.
    if (!FTimer.isActive()) FTimer.start(int(std::max<qint64>(espera, 1000)));
}

void TRecuperacao::GravePendentes() {
    // Works on a copy with the set already emptied, because Grave puts a model that PodeGravar
    // refuses back into FPendentes; that must neither disturb this loop nor be wiped after it.
    const QList<TModelo*> pendentes(FPendentes.begin(), FPendentes.end());
    FPendentes.clear();
    const qint64 agora = Agora();
    for (TModelo* m : pendentes) {
        const TRegistro& r = RegistroDe(*m);
        if (!m->Mudou())
            Retire(*m);
        else if (r.Gravado < 0 || agora - r.Gravado >= Intervalo)
            Grave(*m);
        else
            FPendentes.insert(m);
    }
    Agende();
}

std::vector<TEsquemaRecuperavel> TRecuperacao::Abandonados() {
    std::vector<TEsquemaRecuperavel> lista;
    const QFileInfoList pastas = QDir(FRaiz).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : pastas) {
        const QString pasta = info.absoluteFilePath();
        if (pasta == QFileInfo(FPasta).absoluteFilePath()) continue;
        // A folder taken by an earlier call is already held by this object, and its models are not
        // listed a second time.
        if (std::any_of(FAbandonadas.begin(), FAbandonadas.end(),
                        [&](const auto& a) { return a.first == pasta; }))
            continue;
        auto trava = NovaTrava(pasta);
        // Held by a running program (this one's other windows included): not ours to look into.
        if (!trava->tryLock(0)) continue;
        const QStringList descricoes = QDir(pasta).entryList({QStringLiteral("*.json")}, QDir::Files);
        for (const QString& nome : descricoes) {
            bool numerico = false;
            const int numero = QFileInfo(nome).completeBaseName().toInt(&numerico);
            QByteArray bytes;
            if (!numerico || !qx::LeiaArquivo(ArquivoDeDescricao(pasta, numero), bytes, nullptr, 1 << 20))
                continue;
            // Broken JSON gives an empty object: the model is still offered if its data file
            // exists, with Novo true and no name or date.
            const QJsonObject d = QJsonDocument::fromJson(bytes).object();
            TEsquemaRecuperavel e;
            e.Dados = ArquivoDeDados(pasta, numero);
            e.Nome = d.value(QStringLiteral("nome")).toString();
            e.Arquivo = d.value(QStringLiteral("arquivo")).toString();
            e.Novo = d.value(QStringLiteral("novo")).toBool(true);
            e.Quando = QDateTime::fromString(d.value(QStringLiteral("quando")).toString(), Qt::ISODateWithMs);
            if (!QFileInfo(e.Dados).isFile()) continue;
            if (e.Nome.isEmpty()) e.Nome = QFileInfo(e.Arquivo).completeBaseName();
            lista.push_back(std::move(e));
        }
        // Kept even when it gave no entry, so that Descarte clears it away too. Holding the lock
        // keeps another instance from offering the same models.
        FAbandonadas.emplace_back(pasta, std::move(trava));
    }
    std::stable_sort(
        lista.begin(), lista.end(),
        [](const TEsquemaRecuperavel& a, const TEsquemaRecuperavel& b) { return a.Quando < b.Quando; });
    return lista;
}

// Deletes the files that Dados names in the listed entries, so a model to be kept must be read
// before this call.
void TRecuperacao::Descarte() {
    for (auto& [pasta, trava] : FAbandonadas) {
        trava->unlock();
        QDir(pasta).removeRecursively();
    }
    FAbandonadas.clear();
}
