/*
 * Keeps a link's label: a role name with a cardinality code, in a box sized to that text. Label
 * and link point at each other through `FComando` and `FCard`, and the label passes orientation,
 * weakness and line colour on to the link. While there is no link, `F_Comando` holds its
 * description as text; `Load` parses that text, builds the link and attaches this label to it
 * before the base class loads.
 */
#include "diagram/cardinalidade.h"

#include "diagram/dono.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"

#include <QPainter>

namespace qx {
QString TextoCardinalidade(TCodigoDeCardinalidade codigo) {
    switch (codigo) {
    case TCodigoDeCardinalidade::UmUm:
        return QStringLiteral("(1,1)");
    case TCodigoDeCardinalidade::ZeroUm:
        return QStringLiteral("(0,1)");
    case TCodigoDeCardinalidade::UmN:
        return QStringLiteral("(1,n)");
    case TCodigoDeCardinalidade::ZeroN:
        return QStringLiteral("(0,n)");
    case TCodigoDeCardinalidade::Nenhuma:
        break;
    }
    return QString();
}
} // namespace qx

TCardinalidade::TCardinalidade(TDonoDosObjetos* modelo, TControle* dono) : TBaseTexto(modelo, dono) {
    ToCardinalidade(TCodigoDeCardinalidade::ZeroN);
}

// The link outlives its label here, so its pointer back is cleared and cannot dangle.
TCardinalidade::~TCardinalidade() {
    if (FComando) FComando->FCard = nullptr;
    FComando = nullptr;
}

void TCardinalidade::SetFixa(bool v) {
    if (v != FFixa) MarqueMudou();
    FFixa = v;
    // Runs even when the value is unchanged, so setting it again places the label again.
    if (FComando) FComando->PosicioneCard();
}

void TCardinalidade::SetCardinalidade(TCodigoDeCardinalidade codigo) {
    if (codigo == TCodigoDeCardinalidade::Nenhuma) return;
    if (codigo != FCardinalidade) MarqueMudou();
    FCardinalidade = codigo;
    // Sent after the new code is stored, and only for (1,n) and (0,n), even when the code is the
    // same as before.
    if (ModeloAtivo() && qx::MaximoN(codigo)) FDonoObjetos->Envie(qx::MSG_LIGATABELA, this, 0);
    Repaint();
    SolicitarLayout();
}

void TCardinalidade::ToCardinalidade(TCodigoDeCardinalidade codigo) {
    // During a load the size stays untouched; the constructor's call then leaves the field's
    // initial (0,n).
    if ((FDonoObjetos && FDonoObjetos->staLoading()) || codigo == TCodigoDeCardinalidade::Nenhuma) return;
    const QString texto = FNome + QLatin1Char(' ') + qx::TextoCardinalidade(codigo);
    FTipo = 0;
    FCardinalidade = codigo;
    // The 10 added here must match `Layout` and `TamanhoDesatualizado`, or the label would count
    // as out of date: a text 60 wide gives a width of 70.
    Redimensione(FCanvas.TextWidth(texto) + 10, FCanvas.TextHeight(QStringLiteral("H")) + 7);
}

int TCardinalidade::OrientacaoLinha() const {
    return FComando ? FComando->Orientacao() : -1;
}

void TCardinalidade::SetOrientacaoLinha(int v) {
    if (!FComando) return;
    FComando->SetOrientacao(v);
    if (FComando->Ponta) FComando->Ponta->AdjustSize();
}

bool TCardinalidade::Fraca() const {
    return FComando && FComando->Fraca();
}

void TCardinalidade::SetFraca(bool v) {
    if (FComando) FComando->SetFraca(v);
}

void TCardinalidade::SelLine(bool on) {
    if (!FComando) return;
    const QColor cor = on ? FCorSel : QColor(Qt::black);
    for (TLinha* l : {FComando->LinhaA(), FComando->LinhaB(), FComando->LinhaMeio()}) {
        if (l) l->SetColor(cor);
    }
}

void TCardinalidade::SetSelecionado(bool v) {
    TBaseTexto::SetSelecionado(v);
    SelLine(v);
}

QString TCardinalidade::TextoExibido() const {
    const QString codigo = qx::TextoCardinalidade(FCardinalidade);
    // The code faces `Ponta`: with `Ponta` at 40 and the label at 100, the code comes first.
    if (FComando && FComando->Ponta && FComando->Ponta->Left() < Left())
        return codigo + QLatin1Char(' ') + FNome;
    return FNome + QLatin1Char(' ') + codigo;
}

QString TCardinalidade::Get_Comando() const {
    return FComando ? FComando->ComandoTexto() : F_Comando;
}

bool TCardinalidade::Load() {
    // A label that already has a link ignores the stored text, so loading again builds no second
    // link.
    if (!FComando) {
        QString erro;
        TResultIArray valores{};
        if (!TLigacao::LeiaComando(F_Comando, valores, &erro)) {
            if (FDonoObjetos) FDonoObjetos->Erro(this, erro, 0);
            return false;
        }
        auto* ligacao = new TLigacao(FDonoObjetos);
        // Outside a load the new link made a label of its own: this one takes its place.
        if (TCardinalidade* propria = ligacao->Card()) {
            ligacao->SetCard(nullptr);
            delete propria;
        }
        ligacao->SetCard(this);
        if (!ligacao->RestaureComando(valores, &erro)) {
            // It joined nothing; the label stays, without a link.
            ligacao->SetCard(nullptr);
            delete ligacao;
            if (FDonoObjetos) FDonoObjetos->Erro(this, erro, 0);
            return false;
        }
    }
    return TBaseTexto::Load();
}

bool TCardinalidade::TamanhoDesatualizado() {
    // A label without automatic size is never reported as out of date, whatever the base class
    // would say.
    return FTamAuto &&
           (FCanvas.TextWidth(TextoExibido()) + 10 != Width() || TBaseTexto::TamanhoDesatualizado());
}

void TCardinalidade::Layout() {
    if (Destruindo) return;
    if (FTamAuto) {
        const int largura = FCanvas.TextWidth(TextoExibido()) + 10;
        if (largura != Width()) {
            // Only the width follows the text; the height is kept.
            Redimensione(largura, Height());
            // The link and the label are placed again around the new width.
            if (FComando && FComando->Pai) FComando->Pai->AdjustSize();
        }
    }
    TBaseTexto::Layout();
}
