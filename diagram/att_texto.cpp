// The line-based text of the hidden attributes that the binary file and undo snapshots carry in
// `_AOcultos` (the XML fragment lives with the XML model file, model/uXmlOcultos.cpp).

#include "diagram/att.h"

#include "model/uXml.h"

#include <utility>

namespace {

const QString kFimDeLinha = QStringLiteral("\r\n");
constexpr int QtdCampos = 8;

// What the text writer puts in place of characters the line format cannot carry: a broken bar for "|", a
// blank for each line break.
QString TextoGravavel(const QString& texto) {
    QString r = texto;
    r.replace(kFimDeLinha, QStringLiteral(" "));
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    r.replace(QLatin1Char('|'), QChar(0x00A6));
    return r;
}

// ------------------------------------------------------------------------------------------ line text

struct TLinhaOculto {
    int Nivel = 0;
    QPoint LeftTop;
    int MaxCard = 0;
    int MinCard = 0;
    bool Identificador = false;
    QString Tipo;
    QString Nome;
};

bool Falhe(QString* erro, int linha, const QString& motivo) {
    if (erro)
        *erro = QStringLiteral("Atributos ocultos inválidos na linha %1: %2.").arg(linha + 1).arg(motivo);
    return false;
}

// The first `quantos` fields of a line, each ended by "|"; false when the line has fewer.
bool Campos(const QString& linha, int quantos, QStringList& campos) {
    campos.clear();
    qsizetype inicio = 0;
    while (campos.size() < quantos) {
        const qsizetype fim = linha.indexOf(QLatin1Char('|'), inicio);
        if (fim < 0) return false;
        campos.append(linha.mid(inicio, fim - inicio));
        inicio = fim + 1;
    }
    return true;
}

bool LeiaNivel(const QStringList& linhas, int linha, int& nivel, QString* erro) {
    QStringList campos;
    if (!Campos(linhas[linha], 1, campos))
        return Falhe(erro, linha, QStringLiteral("a linha tem menos de oito campos"));
    bool ok = false;
    nivel = campos[0].toInt(&ok);
    if (!ok) return Falhe(erro, linha, QStringLiteral("o campo 1 (\"%1\") não é um número").arg(campos[0]));
    if (nivel < 0 || nivel >= TConjPAtt::ProfundidadeMaxima)
        return Falhe(erro, linha,
                     QStringLiteral("o nível %1 está fora do limite (0 a %2)")
                         .arg(nivel)
                         .arg(TConjPAtt::ProfundidadeMaxima - 1));
    return true;
}

// Text after the eighth "|" is ignored, as older writers left a "|" of the name there.
bool LeiaLinha(const QStringList& linhas, int linha, TLinhaOculto& dados, QString* erro) {
    if (!LeiaNivel(linhas, linha, dados.Nivel, erro)) return false;
    QStringList campos;
    if (!Campos(linhas[linha], QtdCampos, campos))
        return Falhe(erro, linha, QStringLiteral("a linha tem menos de oito campos"));
    int numeros[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numeros[i] = campos[i + 1].toInt(&ok);
        if (!ok)
            return Falhe(erro, linha,
                         QStringLiteral("o campo %1 (\"%2\") não é um número").arg(i + 2).arg(campos[i + 1]));
    }
    dados.LeftTop = QPoint(numeros[0], numeros[1]);
    dados.MaxCard = numeros[2];
    dados.MinCard = numeros[3];
    if (!qx::LeiaLogico(campos[5], dados.Identificador))
        return Falhe(erro, linha, QStringLiteral("o campo 6 (\"%1\") não é um valor lógico").arg(campos[5]));
    dados.Tipo = campos[6];
    dados.Nome = campos[7];
    return true;
}

} // namespace

// ------------------------------------------------------------------------------------------ line text

void TAtributoOculto::Serialize(QString& texto, int nivel, QStringList* avisos) const {
    if (nivel < 0 || nivel >= TConjPAtt::ProfundidadeMaxima) {
        if (avisos)
            avisos->append(
                QStringLiteral("O atributo oculto \"%1\" está além do nível máximo e não foi gravado.")
                    .arg(TextoGravavel(FNome)));
        return;
    }
    const QString nome = TextoGravavel(FNome);
    const QString tipo = TextoGravavel(FTipo);
    if (avisos && (nome != FNome || tipo != FTipo))
        avisos->append(
            QStringLiteral("O nome ou o tipo do atributo oculto \"%1\" continha \"|\" ou quebra de "
                           "linha; o texto foi gravado com substituições.")
                .arg(nome));
    const QChar barra = QLatin1Char('|');
    texto += QString::number(nivel) + barra + QString::number(FLeftTop.x()) + barra +
             QString::number(FLeftTop.y()) + barra + QString::number(FMaxCard) + barra +
             QString::number(FMinCard) + barra + qx::TextoLogico(FIdentificador) + barra + tipo + barra +
             nome + barra + kFimDeLinha;
    for (const TAtributoOculto* filho : FFilhos)
        filho->Serialize(texto, nivel + 1, avisos);
}

bool TAtributoOculto::unSerialize(const QStringList& linhas, int& linha, int nivel, QString* erro) {
    // caminho[k] is the last entry read at level nivel - 1 + k: the entries a next line may hang on.
    QList<TAtributoOculto*> caminho{this};
    while (linha < linhas.size()) {
        int n = 0;
        if (!LeiaNivel(linhas, linha, n, erro)) return false;
        if (n < nivel) return true;
        TLinhaOculto dados;
        if (!LeiaLinha(linhas, linha, dados, erro)) return false;
        const int indice = n - nivel;
        if (indice >= caminho.size())
            return Falhe(erro, linha, QStringLiteral("o nível %1 não tem atributo ao qual pertencer").arg(n));
        caminho.resize(indice + 1);
        TAtributoOculto* filho = caminho[indice]->NovoFilho(
            dados.Nome, dados.Tipo, dados.LeftTop, dados.Identificador, {dados.MinCard, dados.MaxCard});
        if (!filho) return Falhe(erro, linha, QStringLiteral("o nível %1 está além do nível máximo").arg(n));
        caminho.append(filho);
        ++linha;
    }
    return true;
}

QString TConjPAtt::Get_AOcultos(QStringList* avisos) const {
    QString texto;
    for (const TAtributoOculto* at : FAtributosOcultos)
        at->Serialize(texto, 0, avisos);
    return texto;
}

bool TConjPAtt::Load(QString* erro) {
    if (F_APcultos.isEmpty()) return true;
    // Only CR LF ends a line: a lone CR or LF stays inside the name it belongs to.
    QStringList linhas = F_APcultos.split(kFimDeLinha);
    F_APcultos.clear();
    if (linhas.last().isEmpty()) linhas.removeLast();
    // Read into a set of its own, so a malformed text leaves this one untouched.
    TConjPAtt novo;
    int linha = 0;
    while (linha < linhas.size()) {
        int nivel = 0;
        if (!LeiaNivel(linhas, linha, nivel, erro)) return false;
        if (nivel != 0)
            return Falhe(erro, linha,
                         QStringLiteral("o nível %1 não tem atributo ao qual pertencer").arg(nivel));
        TLinhaOculto dados;
        if (!LeiaLinha(linhas, linha, dados, erro)) return false;
        TAtributoOculto* at = novo.NovoAtributo(dados.Nome, dados.Tipo, dados.LeftTop, dados.Identificador,
                                                {dados.MinCard, dados.MaxCard});
        ++linha;
        if (!at->unSerialize(linhas, linha, 1, erro)) return false;
    }
    Limpe();
    FAtributosOcultos = std::exchange(novo.FAtributosOcultos, {});
    ReSetConjAtt(this);
    return true;
}
