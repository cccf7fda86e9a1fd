/*
 * Provides an owning list of labelled entries that can be searched and sorted by text, along with
 * free functions that count lines and turn class names, action codes and names into display text.
 * The functions keep no changing state; the list owns its entries but not the objects they refer
 * to.
 */
#include "shell/uAux.h"

#include <QChar>
#include <algorithm>
#include <utility>

// The returned pointer survives later additions and Ordene, which move the owning pointers and not
// the items; Clear or the list's destruction ends it.
TGeralItem* TGeralList::Add(const QString& lTexto, int lTag, int lIndex, TControle* aRef) {
    FLista.push_back(std::make_unique<TGeralItem>(lTexto, lTag, lIndex, aRef));
    return FLista.back().get();
}

TGeralItem* TGeralList::getItem(int i) const {
    if (i < 0 || i >= Count()) return nullptr;
    return FLista[static_cast<size_t>(i)].get();
}

TGeralItem* TGeralList::FindByIndex(int index) const {
    for (const auto& item : FLista)
        if (item->Index() == index) return item.get();
    return nullptr;
}

namespace {
// Plain code-unit order, so surrogate pairs sort by their high surrogate.
bool Menor(const QString& a, const QString& b) {
    // For example, U+1F600 starts with unit D83D and so sorts before U+FF21, although its code
    // point is larger.
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}
} // namespace

void TGeralList::Ordene() {
    const size_t total = FLista.size();
    // Written as i + 1 < total because total - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < total; ++i) {
        size_t menor = i;
        for (size_t j = i + 1; j < total; ++j)
            if (Menor(FLista[j]->Texto(), FLista[menor]->Texto())) menor = j;
        if (menor != i) std::swap(FLista[i], FLista[menor]);
    }
}

namespace qx {

// Separators are counted on top of a first line, so empty text has 1 line and "a\r\nb\n" has 3,
// the last one empty.
int ContaLinhas(const QString& texto) {
    int linhas = 1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('\r')) {
            ++linhas;
            // Steps over the LF of a CR LF pair so that it is not counted a second time.
            if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n')) ++i;
        } else if (texto[i] == QLatin1Char('\n')) {
            ++linhas;
        }
    }
    return linhas;
}

QString NomeDeClasse(const QString& className) {
    static const std::pair<const char*, const char*> nomes[] = {
        {"TAtributo", "Atributo"},
        {"TAutoRelacao", "Auto relacionamento"},
        {"TEntidadeAssoss", "Entidade associativa"},
        {"TEntidade", "Entidade"},
        {"TEspecializacao", "Especialização"},
        {"TTexto", "Observação"},
        {"TRelacao", "Relação"},
        {"TCardinalidade", "Cardinalidade"},
        {"TCampo", "Campo"},
        {"TTabela", "Tabela"},
        {"TLigaTabela", "Relacionamento"},
    };
    for (const auto& [classe, nome] : nomes)
        if (className == QLatin1String(classe)) return QString::fromUtf8(nome);
    return QString();
}

QString TextoAcaoReferencial(int acao) {
    switch (acao) {
    case 0:
        return QStringLiteral("NO ACTION");
    case 1:
        return QStringLiteral("RESTRICT");
    case 2:
        return QStringLiteral("SET NULL");
    case 3:
        return QStringLiteral("SET DEFAULT");
    // Every code outside 0 to 3, negative ones included, reads as CASCADE.
    default:
        return QStringLiteral("CASCADE");
    }
}

QString TextoDeMenu(const QString& nome) {
    QString texto = nome;
    return texto.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace qx
