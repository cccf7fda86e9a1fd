#include "model/uXmlSecoes.h"

#include "model/uXml.h"
#include "model/uXmlAnalisador.h"

#include <algorithm>

namespace {

// A copy of a node and everything below it, made on the heap.
std::unique_ptr<TXmlNo> Copie(const TXmlNo* no) {
    auto copia = std::make_unique<TXmlNo>(no->Nome());
    for (const TXmlAtributo& a : no->Atributos())
        copia->SetAtributo(a.Nome, a.Valor);
    copia->SetTexto(no->Texto());
    for (int i = 0; i < no->NumFilhos(); ++i)
        copia->AdoteFilho(Copie(no->FilhoN(i)));
    return copia;
}

// A section of a tree held whole: its children, the nodes themselves kept.
class TSecaoArvore : public TSecaoXml {
public:
    explicit TSecaoArvore(const TXmlNo* secao) : FSecao(secao) {}
    const TXmlNo* Proximo() override { return FSecao->FilhoN(FProximo++); }
    TXmlGuardado Guarde(const TXmlNo* no) override { return TXmlGuardado{no, nullptr}; }

private:
    const TXmlNo* FSecao;
    int FProximo = 0;
};

} // namespace

// ------------------------------------------------------------------------------------- TDocumentoArvore

TDocumentoArvore::TDocumentoArvore(const TXmlDocumento& doc) : FDoc(doc) {}

TDocumentoArvore::~TDocumentoArvore() = default;

const TXmlNo* TDocumentoArvore::Raiz() {
    return FDoc.Raiz();
}

const TXmlNo* TDocumentoArvore::Informacoes() {
    return FDoc.Raiz() ? FDoc.Raiz()->FilhoN(0) : nullptr;
}

TSecaoXml* TDocumentoArvore::Secao(int posicao, const char* nome) {
    const TXmlNo* no = FDoc.Raiz() ? FDoc.Raiz()->FilhoN(posicao) : nullptr;
    if (!no || no->Nome() != QLatin1String(nome)) return nullptr;
    FSecoes.push_back(std::make_unique<TSecaoArvore>(no));
    return FSecoes.back().get();
}

// ----------------------------------------------------------------------------------- TDocumentoEmPartes

// One section read from the bytes: its element open in the reader, its children read whole one at a time.
class TDocumentoEmPartes::TSecaoEmPartes : public TSecaoXml {
public:
    TSecaoEmPartes(TDocumentoEmPartes& doc, int posicao, std::unique_ptr<TXmlNo> no, bool vazio)
        : FDoc(doc), FPosicao(posicao), FNo(std::move(no)), FTerminou(vazio) {
        if (FTerminou) Feche();
    }

    const TXmlNo* Proximo() override {
        // The element given last is dropped first: once no element is left the reader's blocks are used
        // again, so the memory taken stays that of one element.
        FAtual.reset();
        if (FTerminou) return nullptr;
        switch (FDoc.FLeitor->Proximo(FAtual)) {
        case TXmlEmPartes::TPasso::Filho:
            if (FDoc.Passou) FDoc.Passou(FDoc.FLeitor->Posicao());
            return FAtual.get();
        case TXmlEmPartes::TPasso::Fim:
            FTerminou = true;
            Feche();
            return nullptr;
        case TXmlEmPartes::TPasso::Falha:
            break;
        }
        FTerminou = true;
        FDoc.FFalhou = true;
        FDoc.FAberta = nullptr;
        return nullptr;
    }

    TXmlGuardado Guarde(const TXmlNo* no) override {
        TXmlGuardado g;
        if (!no) return g;
        g.Copia = Copie(no);
        g.No = g.Copia.get();
        return g;
    }

    bool Terminou() const { return FTerminou; }

private:
    // The section ended: the next child of the root starts here.
    void Feche() {
        if (FDoc.FInicios.size() == static_cast<size_t>(FPosicao) + 1)
            FDoc.FInicios.push_back(FDoc.FLeitor->Posicao());
        FDoc.FProxima = FPosicao + 1;
        if (FDoc.FAberta == this) FDoc.FAberta = nullptr;
    }

    TDocumentoEmPartes& FDoc;
    int FPosicao;
    std::unique_ptr<TXmlNo> FNo; // the section's element, which the reader fills until its end tag
    std::unique_ptr<TXmlNo> FAtual;
    bool FTerminou;
};

TDocumentoEmPartes::TDocumentoEmPartes(const char* bytes, qsizetype tamanho)
    : FLeitor(std::make_unique<TXmlEmPartes>(bytes, tamanho)) {}

TDocumentoEmPartes::~TDocumentoEmPartes() = default;

const TXmlNo* TDocumentoEmPartes::Raiz() {
    if (!FIniciado) {
        FIniciado = true;
        if (FLeitor->Inicie()) {
            FInicios.push_back(FLeitor->Posicao());
            // An empty root element: no child at all, and nothing but what follows it left to read.
            if (FLeitor->Profundidade() == 0) FProxima = -1;
            FRaizVazia = FLeitor->Profundidade() == 0;
        } else {
            FFalhou = true;
        }
    }
    return FFalhou ? nullptr : FLeitor->Raiz();
}

const QString& TDocumentoEmPartes::FolhaDeEstilo() const {
    return FLeitor->FolhaDeEstilo();
}

bool TDocumentoEmPartes::FecheSecaoAberta() {
    while (FAberta && !FFalhou)
        FAberta->Proximo();
    return !FFalhou;
}

bool TDocumentoEmPartes::VaPara(int posicao) {
    if (!Raiz() || FRaizVazia || !FecheSecaoAberta()) return false;
    const int conhecidos = static_cast<int>(FInicios.size()) - 1;
    const int de = std::min(posicao, conhecidos);
    if (FProxima != de) {
        FLeitor->VolteParaARaiz(FInicios[static_cast<size_t>(de)]);
        FProxima = de;
    }
    // Past what is known, the children in between are read and dropped.
    while (FProxima < posicao) {
        std::unique_ptr<TXmlNo> no;
        bool vazio = false;
        const TXmlEmPartes::TPasso passo = FLeitor->Entre(no, vazio);
        if (passo == TXmlEmPartes::TPasso::Fim) {
            // Past the root's end tag: the next step must come back first.
            FProxima = -1;
            return false;
        }
        if (passo == TXmlEmPartes::TPasso::Falha) {
            FFalhou = true;
            return false;
        }
        FSecoes.push_back(std::make_unique<TSecaoEmPartes>(*this, FProxima, std::move(no), vazio));
        if (!vazio) FAberta = FSecoes.back().get();
        if (!FecheSecaoAberta()) return false;
        FSecoes.pop_back();
    }
    return true;
}

const TXmlNo* TDocumentoEmPartes::Informacoes() {
    if (FInformacoes) return FInformacoes.get();
    if (!VaPara(0)) return nullptr;
    std::unique_ptr<TXmlNo> lido;
    switch (FLeitor->Proximo(lido)) {
    case TXmlEmPartes::TPasso::Filho:
        if (FInicios.size() == 1) FInicios.push_back(FLeitor->Posicao());
        FProxima = 1;
        // Kept as a copy of its own: the reader's blocks are used again only once nothing read is left in
        // them.
        FInformacoes = Copie(lido.get());
        return FInformacoes.get();
    case TXmlEmPartes::TPasso::Fim:
        FProxima = -1;
        break;
    case TXmlEmPartes::TPasso::Falha:
        FFalhou = true;
        break;
    }
    return nullptr;
}

TSecaoXml* TDocumentoEmPartes::Secao(int posicao, const char* nome) {
    if (!VaPara(posicao)) return nullptr;
    std::unique_ptr<TXmlNo> no;
    bool vazio = false;
    const TXmlEmPartes::TPasso passo = FLeitor->Entre(no, vazio);
    if (passo != TXmlEmPartes::TPasso::Filho) {
        if (passo == TXmlEmPartes::TPasso::Falha) {
            FFalhou = true;
        } else {
            FProxima = -1;
        }
        return nullptr;
    }
    const bool nomeCerto = no->Nome() == QLatin1String(nome);
    FSecoes.push_back(std::make_unique<TSecaoEmPartes>(*this, posicao, std::move(no), vazio));
    TSecaoEmPartes* secao = FSecoes.back().get();
    if (!secao->Terminou()) FAberta = secao;
    // A section of another name is no section of the model: it is left for Termine to read past.
    return nomeCerto ? secao : nullptr;
}

bool TDocumentoEmPartes::Termine() {
    if (!Raiz() || !FecheSecaoAberta()) return false;
    if (FRaizVazia) return FLeitor->Termine();
    // From the last child known, whatever is left of the root, then what follows it.
    while (!FFalhou) {
        const int conhecidos = static_cast<int>(FInicios.size()) - 1;
        if (!VaPara(conhecidos + 1)) break;
    }
    return !FFalhou && FLeitor->Termine();
}
