#include "model/uMemoria.h"

#include "model/mer.h"

#include <algorithm>
#include <utility>

// ------------------------------------------------------------------------------------------------ TCtlMem

TCtlMem::TCtlMem(TModelo* modelo, TCodecInstantaneo* codec, const std::function<void(TModelo*)>* aviso)
    : FModelo(modelo), FCodec(codec), FAviso(aviso) {}

void TCtlMem::Inicialize() {
    FTotal = -1;
    FAtual = -1;
    FInicio = 0;
}

void TCtlMem::Add(bool forcar) {
    if (FNoAdd || !FModelo || !FCodec) return;
    // A model being read, pasted into or converted is in no state worth returning to (a conversion holds
    // NoChangeCursor on the model it runs on for its whole length).
    if (FModelo->ModeloCarregando() || FModelo->Colando || FModelo->NoChangeCursor) return;
    if (!forcar && FModelo->Fliquer() == FAtual) return;
    QByteArray foto;
    if (!FCodec->Grave(*FModelo, foto)) return;
    // Kept compressed: a model's stream repeats the same property names and values in every record, so it
    // shrinks about tenfold at zlib's fastest level, which costs a few milliseconds per thousand objects.
    foto = qCompress(foto, NivelDeCompressao);
    foto.squeeze();
    // Forced on a model that still shows the newest snapshot unchanged (a file just opened is snapshotted by
    // the opening and again by the new model), it would only add an undo step that changes nothing.
    if (forcar && FAtual >= FInicio && FAtual == FTotal && FModelo->Fliquer() == FAtual &&
        Memorias[static_cast<size_t>(FAtual % Capacidade)] == foto) {
        FContador = 0;
        return;
    }
    ++FAtual;
    if (FAtual - FInicio > Capacidade - 1) ++FInicio;
    Memorias[static_cast<size_t>(FAtual % Capacidade)] = std::move(foto);
    FTotal = FAtual;
    FModelo->SetFliquer(FAtual);
    FContador = 0;
    if (FAviso && *FAviso) (*FAviso)(FModelo);
}

bool TCtlMem::PodeDesfazer() const {
    if (!FModelo) return false;
    return FInicio < FAtual || (FAtual == FInicio && FModelo->Fliquer() != FAtual);
}

bool TCtlMem::PodeRefazer() const {
    return FModelo && FAtual < FTotal && FModelo->Fliquer() == FAtual;
}

bool TCtlMem::Mostre(int numero) {
    FNoAdd = true;
    // A failed restore leaves the model as it was, unchanged since the snapshot it showed if it was.
    const int fliquer = FModelo->Fliquer();
    const QByteArray foto = qUncompress(Memorias[static_cast<size_t>(numero % Capacidade)]);
    // A model unchanged since the shown snapshot is that snapshot: a failed restore goes back to it.
    const int atual = FAtual;
    const bool ok =
        numero != atual && atual >= FInicio && FModelo->Fliquer() == atual
            ? FCodec->RestaureComAtual(
                  *FModelo, foto,
                  [this, atual] { return qUncompress(Memorias[static_cast<size_t>(atual % Capacidade)]); })
            : FCodec->Restaure(*FModelo, foto);
    if (ok) {
        FAtual = numero;
        FModelo->SetFliquer(FAtual);
        FContador = 0;
        if (FModelo->OnSelect) FModelo->OnSelect(nullptr);
    } else {
        FModelo->SetFliquer(fliquer);
    }
    FNoAdd = false;
    if (ok && FAviso && *FAviso) (*FAviso)(FModelo);
    return ok;
}

qsizetype TCtlMem::BytesGuardados() const {
    qsizetype total = 0;
    for (const QByteArray& memoria : Memorias)
        total += memoria.capacity();
    return total;
}

bool TCtlMem::Desfazer() {
    if (!PodeDesfazer()) return false;
    // An unsaved change is stored first, so that redo can come back to it.
    if (FModelo->Fliquer() != FAtual) Add(false);
    if (FAtual - 1 < FInicio) return false;
    return Mostre(FAtual - 1);
}

bool TCtlMem::Refazer() {
    if (!PodeRefazer()) return false;
    return Mostre(FAtual + 1);
}

bool TCtlMem::RestaureAtual() {
    if (!FModelo || !FCodec || FAtual < 0 || FAtual < FInicio) return false;
    return Mostre(FAtual);
}

// ----------------------------------------------------------------------------------------------- TMemoria

TMemoria::TMemoria(TCodecInstantaneo* codec) : FCodec(codec) {
    FTimer.setInterval(1000);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { tick(); });
}

TMemoria::~TMemoria() = default;

void TMemoria::AddModelo(TModelo* modelo) {
    FModelos.push_back(modelo);
    FMemorias.push_back(std::make_unique<TCtlMem>(modelo, FCodec, &FotoDoModelo));
}

void TMemoria::DeleteModelo(TModelo* modelo) {
    auto it = std::find(FModelos.begin(), FModelos.end(), modelo);
    if (it == FModelos.end()) return;
    if (ModeloRetirado) ModeloRetirado(modelo);
    const auto indice = it - FModelos.begin();
    if (FAtivo == FMemorias[static_cast<size_t>(indice)].get()) FAtivo = nullptr;
    FModelos.erase(it);
    FMemorias.erase(FMemorias.begin() + indice);
}

TCtlMem* TMemoria::GetMemByModelo(TModelo* modelo) const {
    auto it = std::find(FModelos.begin(), FModelos.end(), modelo);
    return it == FModelos.end() ? nullptr : FMemorias[static_cast<size_t>(it - FModelos.begin())].get();
}

void TMemoria::AtivarByModelo(TModelo* modelo) {
    FAtivo = GetMemByModelo(modelo);
}

void TMemoria::SetHabilitar(bool v) {
    if (v)
        FTimer.start();
    else
        FTimer.stop();
}

void TMemoria::tick() {
    for (const auto& memoria : FMemorias)
        memoria->Tique();
    // A conversion builds one model out of another: neither is snapshotted before it ends.
    if (std::any_of(FModelos.begin(), FModelos.end(), [](const TModelo* m) { return m->NoChangeCursor; }))
        return;
    if (FAtivo && FAtivo->Contador() > 9) FAtivo->Add(false);
}

void TMemoria::ForcerFliquer() {
    if (FAtivo) FAtivo->Add(true);
}

void TMemoria::InitializeAtual() {
    if (FAtivo) FAtivo->Inicialize();
}

QString TMemoria::StrQtdDesfazer() const {
    if (!FAtivo) return QStringLiteral("0");
    const QString texto = FAtivo->StrQtdDesfazer();
    return texto == QLatin1String("-1") ? QStringLiteral("0") : texto;
}

QString TMemoria::StrQtdRefazer() const {
    return FAtivo ? FAtivo->StrQtdRefazer() : QStringLiteral("0");
}
