/*
 * Turns the tables of a model into an SQL script, worded by a template. `GereEsquemaFisico`
 * brackets the run, and `Gere` drives it: it orders the tables, analyses all foreign keys, writes
 * one CREATE statement per table, then adds as ALTER TABLE what could not go inside. The analysis
 * must come before any writing, because the UNIQUE sets of a table depend on keys held by other
 * tables. Patterns are filled in two ways, through cached `TPadraoFisico` objects when
 * `FPreparado` is set and by plain text replacement otherwise; both draw numbers from the shared
 * `FSeq`, so a change to one must be matched in the other. Problems go to the log and raise
 * `FErro`, and the script is still produced.
 */
#include "conversion/uFisico.h"

#include "conversion/uFisicoSql.h"
#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/uAux.h"

#include <QHash>
#include <QSet>
#include <QStringBuilder>
#include <QStringView>
#include <algorithm>
#include <vector>

namespace {

const QString kCRLF = QStringLiteral("\r\n");
// An SQL comment, so it can stand where a type or complement is missing and the gap shows in the
// script.
const QString kErroTexto = QStringLiteral("/*erro: ??*/");

// Names joined by "," as written in column lists (SQL identifiers, quoted with `aspas` where needed) or in
// constraint names (raw, without quotes).
QString Nomes(const QList<TCampo*>& campos, QChar aspas = QChar()) {
    // A null quote character, which is also the default, selects the raw names; a caller that
    // passes a null `aspas` for a column list gets unquoted names too.
    QString r;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0) r += QLatin1Char(',');
        r += aspas.isNull() ? campos[i]->Nome() : qx::NomeSQL(campos[i]->Nome(), aspas);
    }
    return r;
}

// The name in capitals, as QString::toUpper gives it; an ASCII name without going through Unicode's tables
// (every field of the script passes here).
QString EmMaiusculas(const QString& nome) {
    // The buffer starts uninitialised: a pure ASCII name fills each position before the return,
    // and in the other case the buffer is thrown away.
    QString r(nome.size(), Qt::Uninitialized);
    const QChar* origem = nome.constData();
    QChar* destino = r.data();
    for (qsizetype i = 0; i < nome.size(); ++i) {
        const char16_t c = origem[i].unicode();
        // One character outside ASCII restarts the whole name with `toUpper`, since Unicode
        // capitals can change the length ("ß" becomes "SS") and would not fit this
        // position-by-position copy.
        if (c >= 0x80) return nome.toUpper();
        destino[i] = QChar(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c);
    }
    return r;
}

// The origin table and field, resolving pending identifiers and dropping stale origins as every read does.
TTabela* Origem(TCampo* F) {
    // Called for its effect on the field; the result is read by the next call, so the order of the
    // two matters.
    F->TabOrigem();
    return F->TabelaDeOrigem();
}

TCampo* CampoOrigem(TCampo* F) {
    F->CampoOrigem();
    return F->CampoDeOrigem();
}

QString SemBrancosIniciais(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    // Strips blanks only, not tabs or line breaks. It is meant for what `GeraConstraintNome`
    // returns: " CONSTRAINT x " loses its first blank, and the single blank of an unnamed
    // constraint becomes empty.
    return s.mid(i);
}

// The fields in the order the table holds them.
QList<TCampo*> NaOrdemDe(const TTabela* Tab, QList<TCampo*> campos) {
    // Positions come from the table's own list, so `campos` should hold fields of `Tab`; a field
    // from elsewhere has position -1 and would sort first.
    const QList<TCampo*>& todos = Tab->Campos();
    std::sort(campos.begin(), campos.end(),
              [&todos](TCampo* a, TCampo* b) { return todos.indexOf(a) < todos.indexOf(b); });
    return campos;
}

// Takes copies and sorts them by address, so the order of the fields does not matter but
// repetition does: {a, a, b} differs from {a, b}.
bool MesmoConjunto(QList<TCampo*> a, QList<TCampo*> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// A short stable code of a text: FNV-1a over its UTF-8 bytes, folded to 16 bits, in hexadecimal.
QString Codigo(const QString& texto) {
    quint32 h = 2166136261u;
    for (const char c : texto.toUtf8()) {
        // The cast keeps bytes above 127 from being sign-extended where `char` is signed, which
        // would give accented names a different code on such platforms.
        h ^= static_cast<quint8>(c);
        h *= 16777619u;
    }
    // The two halves are combined by XOR, for example 0x12345678 gives 0x1234 ^ 0x5678 = 0x444c,
    // written "444c". Padding with zeros keeps the code at four digits, a length `NomeLivre`
    // subtracts from its limit.
    return QStringLiteral("%1").arg((h >> 16) ^ (h & 0xFFFFu), 4, 16, QLatin1Char('0'));
}

// The longest start of a text whose UTF-8 form fits in `bytes`, never cutting a character in two.
QString CabeEm(const QString& texto, int bytes) {
    int usados = 0;
    qsizetype i = 0;
    while (i < texto.size()) {
        // A surrogate pair is measured and taken as one step, so the cut cannot fall between its
        // halves.
        const qsizetype passo = texto[i].isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        const int tamanho = int(texto.mid(i, passo).toUtf8().size());
        // With 4 bytes for "ação": "a" uses 1, "ç" brings it to 3, "ã" would make 5, so the result
        // is "aç" and one byte stays unused.
        if (usados + tamanho > bytes) break;
        usados += tamanho;
        i += passo;
    }
    return texto.left(i);
}

// What goes inside a comment written in place of something that is not written: no line breaks, no commas
// (the statement's last comma must stay the last), nothing that ends the comment.
QString ParaComentario(const QString& texto) {
    // Works on a copy, one character for one blank: "NUMERIC(10,2)" becomes "NUMERIC(10 2)" and a
    // CR LF pair becomes two blanks.
    QString r = texto;
    for (QChar& c : r)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char(',')) c = QLatin1Char(' ');
    return qx::TextoDeComentarioSQL(r);
}

} // namespace

namespace qx {

// Keeps the table's order and leaves out null entries and separators, which have no column in the
// script. A null table gives an empty list.
QList<TCampo*> CamposDeTabela(const TTabela* Tab) {
    QList<TCampo*> r;
    if (!Tab) return r;
    r.reserve(Tab->Campos().size());
    for (TCampo* c : Tab->Campos())
        if (c && !c->ApenasSeparador()) r.append(c);
    return r;
}

QList<TCampo*> ChavesDeTabela(const TTabela* Tab) {
    QList<TCampo*> r;
    if (!Tab) return r;
    for (TCampo* c : Tab->Campos())
        if (c && !c->ApenasSeparador() && c->IsKey()) r.append(c);
    return r;
}

QString TroqueCuringas(const QString& texto, std::initializer_list<std::pair<QString, QString>> pares) {
    // The text is read once from left to right and inserted values are not read again, so a table
    // or field whose name looks like a wildcard stays as it is. Replacing one wildcard after
    // another over the whole text would lose this.
    QString r;
    r.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const QStringView resto = QStringView(texto).mid(i);
        bool trocou = false;
        for (const auto& [curinga, valor] : pares) {
            // The first pair that matches wins, so a wildcard that begins another one must be
            // listed after it. An empty wildcard is skipped; `GetTableCampos` uses that to switch
            // a pair off.
            if (!curinga.isEmpty() && resto.startsWith(curinga)) {
                r += valor;
                i += curinga.size();
                trocou = true;
                break;
            }
        }
        if (!trocou) r += texto[i++];
    }
    return r;
}

// Accepts words, blanks and at most one list of numbers in parentheses: "NUMERIC(10, 2)" and
// "TIMESTAMP(3) WITH TIME ZONE" pass, while quotes, semicolons, hyphens or a second list fail.
// Text that is empty or has no word, such as "(10)", fails as well. `TipoTraduzido` relies on this
// before letting a type of the model into the script.
bool EhTipoSimples(const QString& tipo) {
    const auto palavra = [](QChar c) {
        return c.isLetter() || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    };
    const auto digito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    bool temPalavra = false;
    bool lista = false;
    for (qsizetype i = 0; i < tipo.size(); ++i) {
        const QChar c = tipo[i];
        if (palavra(c)) {
            temPalavra = true;
        } else if (c == QLatin1Char(' ')) {
        } else if (c == QLatin1Char('(') && !lista) {
            // Numbers separated by commas, blanks around them allowed.
            lista = true;
            // `numero` says that digits are being read now, `esperaNumero` that a number is still
            // due, at the start of the list and after a comma.
            bool numero = false;
            bool esperaNumero = true;
            // Moves the outer index along; it stops on the closing parenthesis, which the outer
            // loop then steps over.
            for (++i; i < tipo.size() && tipo[i] != QLatin1Char(')'); ++i) {
                const QChar d = tipo[i];
                if (digito(d)) {
                    // A digit after a finished number with no comma between them: "(10 2)" fails
                    // here, because the blank cleared `numero` while `esperaNumero` was already
                    // false.
                    if (!esperaNumero && !numero) return false;
                    numero = true;
                    esperaNumero = false;
                } else if (d == QLatin1Char(' ')) {
                    if (numero) numero = false;
                } else if (d == QLatin1Char(',') && !esperaNumero) {
                    esperaNumero = true;
                    numero = false;
                } else {
                    return false;
                }
            }
            // Rejects a list that is never closed, an empty one "()" and one ending in a comma
            // "(10,)".
            if (i >= tipo.size() || esperaNumero) return false;
        } else {
            return false;
        }
    }
    return temPalavra;
}

TResultadoFisico GereEsquemaFisico(TModelo& modelo, TMngTemplate* mngT) {
    // A null `mngT` means the model's own template is used.
    TMngTemplate& t = mngT ? *mngT : *modelo.Template();
    // Generation has to run between this call and `RessetToNormal`. The result is already held in
    // `r` when the template is reset; an early return added in between would skip the reset.
    t.ApureToConvert([&modelo](QStringList& lst, int tp) { modelo.GeraLista(lst, tp); });
    TGeradorFisico gerador(modelo, t);
    TResultadoFisico r = gerador.Gere();
    t.RessetToNormal();
    return r;
}

} // namespace qx

TGeradorFisico::TGeradorFisico(TModelo& modelo, TMngTemplate& mngT) : FModelo(modelo), FMngT(mngT) {}

// Each message goes both to the model's log and to the list returned with the result. It does not
// raise `FErro`: a caller reporting an error sets that itself, while a warning passes `erro` as
// false and leaves it alone.
void TGeradorFisico::Registre(const QString& texto, bool erro) {
    FModelo.GeraLog(texto, erro, true);
    FLog.append({texto, erro});
}

bool TGeradorFisico::JaEscrita(const QString& nome) const {
    // Names are compared without regard to case. `Gere` adds a table only after its statement is
    // complete, so a table does not count as written while its own columns are being built.
    return FJaEscritas.contains(nome.toCaseFolded());
}

QString TGeradorFisico::DefaultCuringas(const QString& txt) {
    QString r = txt;
    // The separator goes in first because it may itself contain the line break or number wildcard,
    // which the next replacements then resolve.
    r.replace(qx::CURINGA_SEPARADOR, FMngT.ddlSeparador());
    r.replace(qx::CURINGA_NOVA_LINHA, kCRLF);
    // The number is used up even when the text has no place for it. Adding or removing a call
    // therefore shifts the numbers of everything written afterwards.
    ++FSeq;
    r.replace(qx::CURINGA_NUM_SEQ, QString::number(FSeq));
    return r;
}

// Fills a pattern with the given values and takes one number of the sequence, whichever way it
// goes. The values go in after the general wildcards, so nothing inside them is replaced.
QString TGeradorFisico::Troque(TUso uso, const QString& padrao,
                               std::initializer_list<std::pair<QString, QString>> pares) {
    if (!FPreparado) return qx::TroqueCuringas(DefaultCuringas(padrao), pares);
    // The pattern is prepared on its first use only, with the wildcards of that call. Calls
    // sharing a `TUso` must therefore pass the same wildcards in the same order, since later
    // values are matched by position.
    const TPadraoFisico& p = Padrao(uso, padrao, [&pares](TPadraoFisico& novo) {
        QStringList curingas;
        for (const auto& par : pares)
            curingas.append(par.first);
        novo.Prepare(curingas);
    });
    // Room for eight values, with no check in the loop; the calls here pass two at most. The views
    // point at the strings in `pares`, which live until the caller's full expression ends.
    QStringView valores[8];
    qsizetype n = 0;
    for (const auto& par : pares)
        valores[n++] = par.second;
    return p.Texto(++FSeq, valores, n);
}

// Looks the pattern up by its use and its text, and runs `prepare` only when it is not there yet.
// The use is part of the key because the same text may be prepared differently, as `TextoDeTabela`
// does for tables with and without a complement.
template <typename F>
const TPadraoFisico& TGeradorFisico::Padrao(TUso uso, const QString& padrao, F prepare) {
    auto chave = std::pair{uso, padrao};
    auto it = FPadroes.find(chave);
    if (it == FPadroes.end()) {
        TPadraoFisico novo(padrao, FMngT.ddlSeparador());
        prepare(novo);
        it = FPadroes.emplace(std::move(chave), std::move(novo)).first;
    }
    return it->second;
}

// One prepared field pattern for each combination of absent parts, built on first need. The three
// flags form the index: no complement (4) and no mandatory words (2), but with unique words (0),
// gives 6.
const TGeradorFisico::TPadraoCampo& TGeradorFisico::PadraoDeCampo(bool semComplemento, bool semObrigatorio,
                                                                  bool semUnico) {
    std::optional<TPadraoCampo>& p =
        FPadroesCampo[(semComplemento ? 4 : 0) + (semObrigatorio ? 2 : 0) + (semUnico ? 1 : 0)];
    if (!p) {
        TPadraoCampo novo{TPadraoFisico(FMngT.ddlCCamp(), FMngT.ddlSeparador())};
        // The wildcard goes together with the blank before it, so that an absent part leaves no
        // double blank. Removal has to precede `Prepare`, which fixes the pattern's places.
        if (semComplemento) novo.Padrao.Retire(QLatin1Char(' ') + qx::CURINGA_COMPL_CAMPO);
        // Asked before the wildcard is removed below; asked afterwards, a pattern that had a place
        // for the words would look as if it had none.
        novo.ObrigatorioNoFim = !novo.Padrao.Contem(qx::CURINGA_OBRIGATORIO);
        if (!novo.ObrigatorioNoFim && semObrigatorio)
            novo.Padrao.Retire(QLatin1Char(' ') + qx::CURINGA_OBRIGATORIO);
        novo.UnicoNoFim = !novo.Padrao.Contem(qx::CURINGA_UNICO);
        if (!novo.UnicoNoFim && semUnico) novo.Padrao.Retire(QLatin1Char(' ') + qx::CURINGA_UNICO);
        // `GetTableCampos` passes its values in this same order: name, type, complement,
        // mandatory, unique. The empty string stands in for a removed complement so that the later
        // positions do not move.
        novo.Padrao.Prepare({qx::CURINGA_NOME_CAMPO, qx::CURINGA_TIPO_CAMPO,
                             semComplemento ? QString() : qx::CURINGA_COMPL_CAMPO, qx::CURINGA_OBRIGATORIO,
                             qx::CURINGA_UNICO});
        p = std::move(novo);
    }
    return *p;
}

// Finds the template's entry for a word within a group, or null. The prepared way reads the index
// built at the start of `Gere`, in which the first of repeated entries wins.
const TMngTemplateItem* TGeradorFisico::Item(const QString& campo, const QString& grupo) const {
    if (!FPreparado) return FMngT.FindCampo(campo, grupo);
    const auto g = FItens.constFind(grupo);
    return g == FItens.cend() ? nullptr : g->value(campo);
}

// The template's translation if it has one, else the word itself, else, when the word is empty,
// the visible error comment.
QString TGeradorFisico::GetConvert(const QString& grp, const QString& cmp) const {
    const TMngTemplateItem* item = Item(cmp, grp);
    if (item && !item->Campo2().isEmpty()) return item->Campo2();
    if (!cmp.isEmpty()) return cmp;
    return kErroTexto;
}

// Reserves and returns a constraint name that no table or earlier constraint has, ignoring case.
// Each call reserves a name, so asking twice for the same constraint gives two different names.
QString TGeradorFisico::NomeLivre(const QString& nome) {
    const int limite = FMngT.ddlLimiteNome();
    // The limit counts UTF-8 bytes, not characters, and zero or less means no limit.
    const auto cabe = [limite](const QString& n) { return limite <= 0 || n.toUtf8().size() <= limite; };
    QString r = nome;
    // Too long, or taken by a table or another constraint: shortened, with a code of the whole name.
    for (int tentativa = 0; !cabe(r) || FNomesUsados.contains(r.toCaseFolded()); ++tentativa) {
        // Later attempts add "#1", "#2" and so on to the text behind the code, so a clash leads to
        // a new code instead of repeating the same one.
        const QString codigo =
            QLatin1Char('_') +
            Codigo(tentativa == 0 ? nome : nome + QLatin1Char('#') + QString::number(tentativa));
        // Cut from the full name and not from the previous attempt, so codes do not pile up. With
        // a limit of 10, "clientes_pk" (11 bytes) keeps 5 bytes, "clien", followed by "_" and four
        // digits.
        r = (limite > 0 ? CabeEm(nome, std::max(1, limite - int(codigo.size()))) : nome) + codigo;
    }
    FNomesUsados.insert(r.toCaseFolded());
    return r;
}

QString TGeradorFisico::GeraConstraintNome(const QString& nTabela, const QString& cmpEnv, const QString& tp) {
    // With naming switched off a single blank is returned, so callers can put the result between
    // "ADD" and "PRIMARY KEY" without a special case. No name is reserved and no number taken.
    if (!FMngT.ddlConst_Nomear()) return QStringLiteral(" ");
    QString envol = cmpEnv;
    // The column list becomes part of one name: "a,b c" turns into "a_b_c".
    envol.replace(QLatin1Char(','), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString n = Troque(TUso::NomeDeRestricao, FMngT.ddlCConst_Nome(),
                             {{qx::CURINGA_NOME_TABELA, nTabela}, {qx::CURINGA_ENVOL_CAMPO, envol}});
    // The name as a whole is one identifier: the model's names inside it cannot break out of it.
    return QStringLiteral(" CONSTRAINT ") % NomeSQL(NomeLivre(n + tp)) % QLatin1Char(' ');
}

// Fills one of the table patterns with the quoted table name and the translated complement. A
// pattern takes one number of the sequence, or two when the table has a complement.
QString TGeradorFisico::TextoDeTabela(const QString& pattern, TTabela* Tab) {
    const QString nome = NomeSQL(Tab->Nome());
    if (FPreparado) {
        if (Tab->Complemento().isEmpty())
            return Padrao(TUso::Tabela, pattern,
                          [](TPadraoFisico& p) {
                              p.Retire(qx::CURINGA_COMPL_TABELA);
                              p.Prepare({qx::CURINGA_NOME_TABELA});
                          })
                .Texto(++FSeq, {nome});
        // The table's pattern takes its number before the complement's.
        const int seq = ++FSeq;
        const QString c =
            Troque(TUso::ComplementoDeTabela, GetConvert(qx::GRUPO_COMPLEMENTO_TABELAS, Tab->Complemento()),
                   {{qx::CURINGA_NOME_TABELA, nome}});
        return Padrao(TUso::TabelaComComplemento, pattern,
                      [](TPadraoFisico& p) {
                          p.Prepare({qx::CURINGA_NOME_TABELA, qx::CURINGA_COMPL_TABELA});
                      })
            .Texto(seq, {nome, c});
    }
    QString t = DefaultCuringas(pattern);
    if (Tab->Complemento().isEmpty()) {
        // Only the wildcard itself is removed here, not a blank before it as is done for fields;
        // the prepared way above does the same.
        t.remove(qx::CURINGA_COMPL_TABELA);
        return qx::TroqueCuringas(t, {{qx::CURINGA_NOME_TABELA, nome}});
    }
    // The complement's translation may name the table too, so it is filled before it is put into
    // the pattern. Being expanded after `t`, it takes the second number, as in the prepared way.
    const QString c =
        qx::TroqueCuringas(DefaultCuringas(GetConvert(qx::GRUPO_COMPLEMENTO_TABELAS, Tab->Complemento())),
                           {{qx::CURINGA_NOME_TABELA, nome}});
    return qx::TroqueCuringas(t, {{qx::CURINGA_NOME_TABELA, nome}, {qx::CURINGA_COMPL_TABELA, c}});
}

// The words for a mandatory or unique column: the template's translation if there is one,
// otherwise `padrao`. An empty result means there is nothing to add, because the complement
// contains the words in any case: with "default 0 not null" already written, "NOT NULL" is not
// repeated.
QString TGeradorFisico::RestricaoDeColuna(const QString& complemento, const QString& padrao,
                                          const QString& jaEscrito, const QString& nomeCampo,
                                          const QString& nomeTabela) {
    const TMngTemplateItem* item = Item(complemento, qx::GRUPO_COMPLEMENTO_CAMPOS);
    QString r = item && !item->Campo2().isEmpty() ? item->Campo2() : padrao;
    // Only a translation with wildcards takes a number of the sequence.
    if (r.contains(QStringLiteral("*$")))
        r = Troque(TUso::Restricao, r,
                   {{qx::CURINGA_NOME_CAMPO, nomeCampo}, {qx::CURINGA_NOME_TABELA, nomeTabela}});
    // The field's complement may say it already.
    if (jaEscrito.contains(r, Qt::CaseInsensitive)) return QString();
    return r;
}

QString TGeradorFisico::RetireUltimaVirgula(const QString& text) {
    // Text without a comma comes back unchanged, and what follows the last comma is kept: "a,b,c"
    // gives "a,bc".
    const qsizetype i = text.lastIndexOf(QLatin1Char(','));
    if (i < 0) return text;
    return text.left(i) + text.mid(i + 1);
}

// Gives the text to write as the column's type. `valido` turns false only when the type may not
// enter the script as live SQL, and the caller must then write the column as a comment.
QString TGeradorFisico::TipoTraduzido(TTabela* Tab, TCampo* F, bool& valido) {
    valido = true;
    // A foreign key has the type and the precision of the field it ends on.
    const QString T = qx::ComPrecisao(F->Tipo(), F->CampoDoTipo()->Precisao());
    // The lookup uses the type with its precision included, so the template entry has to match
    // that whole text.
    const TTipoConhecido conhecido = TipoConhecido(T);
    const TMngTemplateItem* item = conhecido.Item;
    // The template's author words its translations; a type of the model must be a plain type, so that a
    // model received from someone else cannot add anything to the script.
    if (item && !item->Campo2().isEmpty() && item->Estatus() != EITJustModelo) return item->Campo2();
    // `valido` stays true here: the column is still written, with the error comment in the place
    // of its type, and the run is marked as failed.
    if (T.isEmpty()) {
        Registre(QStringLiteral("Erro: tabela \"") + Tab->Nome() + QStringLiteral("\" campo \"") + F->Nome() +
                     QStringLiteral("\": tipo vazio e sem tradução no template!"),
                 true);
        FErro = true;
        return kErroTexto;
    }
    if (!conhecido.Simples) {
        Registre(QStringLiteral("Erro: tabela \"") + Tab->Nome() + QStringLiteral("\" campo \"") + F->Nome() +
                     QStringLiteral("\": o tipo \"") + T +
                     QStringLiteral("\" não tem tradução no template e não é um tipo simples (o campo fica "
                                    "como comentário)!"),
                 true);
        FErro = true;
        // The type is still returned, so that `GetTableCampos` can show it inside the comment.
        valido = false;
    }
    return item && !item->Campo2().isEmpty() ? item->Campo2() : T;
}

TGeradorFisico::TTipoConhecido TGeradorFisico::TipoConhecido(const QString& tipo) {
    if (!FPreparado) return {Item(tipo, qx::GRUPO_TIPOS), qx::EhTipoSimples(tipo.trimmed())};
    // Remembers both the template entry and the outcome of the check, as the same type tends to
    // recur in many fields. The check trims the text but the lookup does not, and the cache key is
    // the untrimmed text too.
    auto it = FTipos.constFind(tipo);
    if (it == FTipos.cend())
        it = FTipos.insert(tipo, {Item(tipo, qx::GRUPO_TIPOS), qx::EhTipoSimples(tipo.trimmed())});
    return *it;
}

// Gathers the foreign key fields of a table into whole keys. Two fields pointing to the two key
// fields of one table form one key; two fields pointing to the same key field form two keys,
// because a referenced field appears once per key. Faulty keys are returned as well, with the
// reason in `Erro`.
QList<TChaveEstrangeira> TGeradorFisico::AgrupeChaves(TTabela* Tab) {
    QList<TChaveEstrangeira> grupos;
    // The group each referenced table is filling: one towards its key, one towards each set of its unique
    // fields that is itself a foreign key (the key of an entity merged into that table, taken from another
    // table), and one towards its other unique fields (the key of an entity merged there). A table two
    // entities were merged into is referenced by the key of either.
    QHash<QPair<TTabela*, const void*>, qsizetype> aberto;
    // Only its address is used, as a mark that cannot be confused with the address of a table.
    static const char outrosUnicos = 0;
    for (TCampo* F : qx::CamposDeTabela(Tab)) {
        if (!F->IsFKey()) continue;
        TTabela* O = Origem(F);
        TCampo* K = O ? CampoOrigem(F) : nullptr;
        // A key to a table with one key field needs no origin field to be placed.
        if (O && !K) {
            const QList<TCampo*> chaves = qx::ChavesDeTabela(O);
            if (chaves.size() == 1) K = chaves.first();
        }
        // Null stands for the primary key of the referenced table; the other values tell its sets
        // of unique fields apart, so fields aimed at different sets do not end up in one key.
        const void* conjunto = nullptr;
        if (K && !K->IsKey()) {
            TTabela* deK = K->IsFKey() ? Origem(K) : nullptr;
            conjunto = deK ? static_cast<const void*>(deK) : static_cast<const void*>(&outrosUnicos);
        }
        const QPair<TTabela*, const void*> alvo{O, conjunto};
        if (O && K && K->Dono() == O) {
            const auto it = aberto.constFind(alvo);
            if (it != aberto.cend() && !grupos[*it].Referenciados.contains(K)) {
                grupos[*it].Campos.append(F);
                grupos[*it].Referenciados.append(K);
                continue;
            }
        }
        TChaveEstrangeira g;
        g.Tabela = Tab;
        g.Origem = O;
        g.Campos = {F};
        // An origin field that is missing or belongs to another table is recorded as null, which
        // the checks below turn into an error.
        g.Referenciados = {K && K->Dono() == O ? K : nullptr};
        grupos.append(g);
        // Later fields for the same target now join this newest group, replacing the one that was
        // open. A position is stored instead of a pointer because `grupos` may move its elements
        // as it grows. Groups without a valid origin field are not opened, so nothing joins them.
        if (O && g.Referenciados.first()) aberto.insert(alvo, grupos.size() - 1);
    }
    // The errors are only noted in the group here; `AnaliseChaves` logs them. Each check ends the
    // work on its group, and the later ones rely on the earlier: past the first two, the table and
    // the first referenced field are known to exist.
    for (TChaveEstrangeira& g : grupos) {
        const QString inicio = QStringLiteral("Erro: tabela \"") + Tab->Nome() + QLatin1Char('"');
        if (!g.Origem) {
            g.Erro << inicio + QStringLiteral(" campo \"") + g.Campos.first()->Nome() +
                          QStringLiteral("\": ") +
                          QStringLiteral("chave estrangeira não aponta para tabela de origem!");
            continue;
        }
        if (!g.Referenciados.first()) {
            g.Erro << inicio + QStringLiteral(" campo \"") + g.Campos.first()->Nome() +
                          QStringLiteral("\" inconsistente.") +
                          QStringLiteral(" Não há um campo chave válido correspondente na tabela de origem!");
            continue;
        }
        const QList<TCampo*> chavesO = qx::ChavesDeTabela(g.Origem);
        const bool naChave = std::all_of(g.Referenciados.cbegin(), g.Referenciados.cend(),
                                         [](const TCampo* k) { return k->IsKey(); });
        // A reference to the primary key must cover all of it: one field pointing into a two-field
        // key is an error.
        if (naChave && !MesmoConjunto(g.Referenciados, chavesO)) {
            g.Erro << inicio + QStringLiteral(": Quantidade de campos \"chave estrangeira\" deve ser igual a "
                                              "quantidade de chave primária da tabela de origem!");
            continue;
        }
        // Placed in the order of the referenced fields in their table.
        const QList<TCampo*> ordem = NaOrdemDe(g.Origem, g.Referenciados);
        // `Campos` and `Referenciados` are paired by position and must be reordered together.
        // Fields [b, a] referencing [k2, k1] become [a, b] and [k1, k2]. The new list is built
        // before either is replaced, since it looks positions up in the old ones.
        QList<TCampo*> campos;
        for (TCampo* k : ordem)
            campos.append(g.Campos[g.Referenciados.indexOf(k)]);
        g.Campos = campos;
        g.Referenciados = ordem;
    }
    return grupos;
}

// Fills `FChaves`, the keys of each table, and `FReferenciados`, the sets of non-key fields that
// foreign keys point to. The second is stored under the referenced table, which may be written
// before the table holding the key.
void TGeradorFisico::AnaliseChaves(const QList<TTabela*>& tabelas) {
    for (TTabela* Tab : tabelas) {
        QList<TChaveEstrangeira*>& daTabela = FChaves[Tab];
        for (const TChaveEstrangeira& novo : AgrupeChaves(Tab)) {
            // This container owns the keys, while `FChaves` and later `FLstNoFK` hold pointers
            // into it. It must therefore be of a kind that leaves its elements in place when it
            // grows.
            FTodasAsChaves.push_back(novo);
            TChaveEstrangeira& g = FTodasAsChaves.back();
            daTabela.append(&g);
            for (const QString& linha : g.Erro)
                Registre(linha, true);
            if (!g.Erro.isEmpty()) {
                FErro = true;
                continue;
            }
            // A foreign key to unique fields needs them unique together.
            if (MesmoConjunto(g.Referenciados, qx::ChavesDeTabela(g.Origem))) continue;
            // Each set is kept once, whatever the order of its fields, so several foreign keys to
            // the same fields ask for a single UNIQUE.
            QList<QList<TCampo*>>& conjuntos = FReferenciados[g.Origem];
            if (std::none_of(conjuntos.cbegin(), conjuntos.cend(),
                             [&g](const QList<TCampo*>& c) { return MesmoConjunto(c, g.Referenciados); }))
                conjuntos.append(g.Referenciados);
        }
    }
}

// Lists the sets of two or more fields that need a UNIQUE clause at table level, from the table's
// own foreign keys and from keys pointing to it.
QList<QList<TCampo*>> TGeradorFisico::UnicosCompostos(TTabela* Tab) const {
    QList<QList<TCampo*>> r;
    const auto acrescente = [&r, Tab](const QList<TCampo*>& c) {
        // A single field is left to the column's own UNIQUE, and the primary key is unique
        // already.
        if (c.size() < 2 || MesmoConjunto(c, qx::ChavesDeTabela(Tab))) return;
        if (std::none_of(r.cbegin(), r.cend(), [&c](const QList<TCampo*>& x) { return MesmoConjunto(x, c); }))
            r.append(NaOrdemDe(Tab, c));
    };
    // A foreign key of a one-to-one relationship: its fields are unique together.
    for (const TChaveEstrangeira* g : FChaves.value(Tab))
        if (g->Erro.isEmpty() &&
            std::all_of(g->Campos.cbegin(), g->Campos.cend(), [](const TCampo* c) { return c->Unico(); }))
            acrescente(g->Campos);
    for (const QList<TCampo*>& c : FReferenciados.value(Tab))
        acrescente(c);
    return r;
}

// Expects a key without errors, because it reads `Origem` directly; callers test `Erro` first. It
// may also log a refused action and it reserves a constraint name, so it should run once per key.
QString TGeradorFisico::RestricaoFK(TChaveEstrangeira* fk, bool dentro) {
    // Named after its own fields: two foreign keys of one table never share a name.
    QString nome = GeraConstraintNome(fk->Tabela->Nome(), Nomes(fk->Campos), QStringLiteral("_fk"));
    // Inside CREATE TABLE the clause starts a line; in ALTER TABLE the leading blank is needed
    // after "ADD".
    if (dentro) nome = SemBrancosIniciais(nome);
    return nome % QStringLiteral("FOREIGN KEY(") % Nomes(fk->Campos, FMngT.ddlAspas()) %
           QStringLiteral(") REFERENCES ") % NomeSQL(fk->Origem->Nome()) % QStringLiteral(" (") %
           Nomes(fk->Referenciados, FMngT.ddlAspas()) % QLatin1Char(')') % Acoes(fk);
}

QString TGeradorFisico::NomeSQL(const QString& nome) const {
    return qx::NomeSQL(nome, FMngT.ddlAspas());
}

// Builds the ON UPDATE and ON DELETE clauses. An action the template refuses is logged and left
// out, but the key itself is still written.
QString TGeradorFisico::Acoes(const TChaveEstrangeira* fk) {
    // A key's actions are those of its first field in table order.
    const TCampo* F = NaOrdemDe(fk->Tabela, fk->Campos).first();
    QString r;
    for (const auto& [clausula, acao] : {std::pair{QStringLiteral(" ON UPDATE "), F->ddlOnUpdate()},
                                         std::pair{QStringLiteral(" ON DELETE "), F->ddlOnDelete()}}) {
        // Zero means that the model sets no action, so the clause is omitted and nothing is
        // logged.
        if (acao == 0) continue;
        if (FMngT.AcaoRecusada(acao)) {
            Registre(QStringLiteral("Erro: tabela \"") + fk->Tabela->Nome() + QStringLiteral("\" campo \"") +
                         F->Nome() + QStringLiteral("\": a ação \"") + clausula.trimmed() + QLatin1Char(' ') +
                         qx::TextoAcaoReferencial(acao) +
                         QStringLiteral("\" não é aceita por este template e foi omitida!"),
                     true);
            FErro = true;
            continue;
        }
        r += clausula + qx::TextoAcaoReferencial(acao);
    }
    return r;
}

// One comment line for each faulty key, so the script shows what was left out. The names are raw
// because they are only read by people, and the commas between them become blanks.
QString TGeradorFisico::ComentariosDeFK(TTabela* Tab) const {
    QStringList linhas;
    for (const TChaveEstrangeira* g : FChaves.value(Tab)) {
        if (g->Erro.isEmpty()) continue;
        QString texto = QStringLiteral("Erro: chave estrangeira inconsistente em ") + Tab->Nome() +
                        QStringLiteral(": FOREIGN KEY(") + Nomes(g->Campos) + QLatin1Char(')');
        // The origin is null for a key that points to no table.
        if (g->Origem) texto += QStringLiteral(" REFERENCES ") + g->Origem->Nome();
        linhas << QStringLiteral("/* ") + ParaComentario(texto) + QStringLiteral(" */");
    }
    return linhas.join(kCRLF);
}

// Writes the inside of a CREATE TABLE: columns first, then the primary key, unique sets and
// foreign keys. Each live line ends in a comma and `Gere` removes the last one, so a new kind of
// line must end in a comma as well.
QString TGeradorFisico::GetTableCampos(TTabela* Tab) {
    QString R;
    R.reserve(64 * Tab->Campos().size());
    const auto acrescente = [&R](const QString& L) {
        if (!R.isEmpty()) R += kCRLF;
        R += L;
    };
    const QString nomeTabela = NomeSQL(Tab->Nome());
    const QList<TCampo*> chaves = qx::ChavesDeTabela(Tab);
    const QList<QList<TCampo*>> compostos = UnicosCompostos(Tab);
    // A field unique only together with others gets no UNIQUE of its own, unless a key references it alone.
    QSet<TCampo*> soEmConjunto;
    for (const QList<TCampo*>& c : compostos)
        for (TCampo* f : c)
            soEmConjunto.insert(f);
    // With a foreign key on field a alone and another on (a, b), a leaves the set and can keep its
    // own UNIQUE.
    for (const QList<TCampo*>& c : FReferenciados.value(Tab))
        if (c.size() == 1) soEmConjunto.remove(c.first());
    bool chaveColocada = false;
    QSet<QString> vistos;
    for (TCampo* F : qx::CamposDeTabela(Tab)) {
        // Names differing only in case count as duplicates. The second column is still written,
        // below an error line.
        const QString chave = EmMaiusculas(F->Nome());
        if (vistos.contains(chave)) {
            acrescente(QStringLiteral("-- Erro: nome do campo duplicado nesta tabela!"));
            Registre(QStringLiteral("Erro: tabela \"") + Tab->Nome() + QStringLiteral("\" campo \"") +
                         F->Nome() + QStringLiteral("\": nome do campo duplicado nesta tabela!"),
                     true);
            FErro = true;
        }
        vistos.insert(chave);
        // Prepared, the field's pattern is written once its values are known, with the number it takes here.
        const int seqCampo = FPreparado ? ++FSeq : 0;
        // Expanded before the type and complement are worked out, so the column takes its number
        // ahead of its complement, as the prepared way does just above.
        QString C = FPreparado ? QString() : DefaultCuringas(FMngT.ddlCCamp());
        const QString nomeCampo = NomeSQL(F->Nome());
        bool tipoValido = true;
        const QString tipo = TipoTraduzido(Tab, F, tipoValido);
        if (!tipoValido) {
            acrescente(QStringLiteral("/* ") + ParaComentario(nomeCampo + QLatin1Char(' ') + tipo) +
                       QStringLiteral(" */"));
            // The column ends here, without a comma, since the line is a comment.
            continue;
        }
        QString K;
        if (F->Complemento().isEmpty()) {
            if (!FPreparado) C.remove(QLatin1Char(' ') + qx::CURINGA_COMPL_CAMPO);
        } else {
            // Worked out before the mandatory and unique words, which are compared with it to
            // avoid writing them twice.
            K = Troque(TUso::ComplementoDeCampo, GetConvert(qx::GRUPO_COMPLEMENTO_CAMPOS, F->Complemento()),
                       {{qx::CURINGA_NOME_CAMPO, nomeCampo}, {qx::CURINGA_NOME_TABELA, nomeTabela}});
        }
        // A key column is never null, whatever the template says: some engines store null keys otherwise.
        const bool obrigatorio = F->Obrigatorio() || F->IsKey();
        // UNIQUE would be redundant on a field that is the whole primary key. In a key of several
        // fields it still means something, as the key makes only the combination unique.
        const bool unico = F->Unico() && !(F->IsKey() && chaves.size() == 1) && !soEmConjunto.contains(F);
        const QString O = obrigatorio ? RestricaoDeColuna(qx::COMPLEMENTO_OBRIGATORIO, qx::SQL_OBRIGATORIO, K,
                                                          nomeCampo, nomeTabela)
                                      : QString();
        const QString U =
            unico ? RestricaoDeColuna(qx::COMPLEMENTO_UNICO, qx::SQL_UNICO, K, nomeCampo, nomeTabela)
                  : QString();
        // Prepared, the column is written straight into the statement's text.
        QString& coluna = FPreparado ? R : C;
        // A pattern without the wildcard (every pattern older than it) gets the words at the end.
        if (FPreparado) {
            // The line break is added by hand because this way writes straight into `R` and does
            // not pass through `acrescente`.
            if (!R.isEmpty()) R += kCRLF;
            // The empty parts choose a variant whose wildcards, and the blanks before them, are
            // already gone.
            const TPadraoCampo& p = PadraoDeCampo(F->Complemento().isEmpty(), O.isEmpty(), U.isEmpty());
            p.Padrao.Escreva(R, seqCampo, {nomeCampo, tipo, K, O, U});
            if (p.ObrigatorioNoFim && !O.isEmpty()) R += QLatin1Char(' ') % O;
            if (p.UnicoNoFim && !U.isEmpty()) R += QLatin1Char(' ') % U;
        } else {
            // Collects the words that have no place in the pattern. The test runs before the
            // values go in, so a field name containing a wildcard cannot pass for one.
            QString depois;
            for (const auto& [curinga, texto] :
                 {std::pair{qx::CURINGA_OBRIGATORIO, O}, std::pair{qx::CURINGA_UNICO, U}}) {
                if (!C.contains(curinga)) {
                    if (!texto.isEmpty()) depois += QLatin1Char(' ') + texto;
                } else if (texto.isEmpty()) {
                    C.remove(QLatin1Char(' ') + curinga);
                }
            }
            C = qx::TroqueCuringas(C, {{qx::CURINGA_NOME_CAMPO, nomeCampo},
                                       {qx::CURINGA_TIPO_CAMPO, tipo},
                                       // Without a complement a wildcard left without its blank stays.
                                       {F->Complemento().isEmpty() ? QString() : qx::CURINGA_COMPL_CAMPO, K},
                                       {qx::CURINGA_OBRIGATORIO, O},
                                       {qx::CURINGA_UNICO, U}}) +
                depois;
        }
        // The short form suits only an unnamed key of one field. A named or composite key gets its
        // own line after the columns, which `chaveColocada` prevents from being written twice.
        if (FMngT.ddlPk_inTab() && F->IsKey() && !FMngT.ddlConst_Nomear() && chaves.size() == 1) {
            coluna += QStringLiteral(" PRIMARY KEY");
            chaveColocada = true;
        }
        coluna += QLatin1Char(',');
        if (!FPreparado) acrescente(C);
    }
    if (FMngT.ddlPk_inTab() && !chaveColocada && !chaves.isEmpty())
        acrescente(SemBrancosIniciais(GeraConstraintNome(Tab->Nome(), Nomes(chaves), QStringLiteral("_pk"))) +
                   QStringLiteral("PRIMARY KEY(") + Nomes(chaves, FMngT.ddlAspas()) + QStringLiteral("),"));
    // Unique sets go inside the statement whatever the options: some engines cannot add them later.
    for (const QList<TCampo*>& c : compostos)
        acrescente(SemBrancosIniciais(GeraConstraintNome(Tab->Nome(), Nomes(c), QStringLiteral("_uq"))) +
                   QStringLiteral("UNIQUE(") + Nomes(c, FMngT.ddlAspas()) + QStringLiteral("),"));
    // With primary keys outside the statement no foreign key goes inside either, whatever the
    // template says, since the key it refers to is added only later. `Gere` tests the same pair of
    // options and writes them all as ALTER TABLE.
    if (FMngT.ddlPk_inTab() && FMngT.ddlFk_inTab()) {
        for (TChaveEstrangeira* g : FChaves.value(Tab)) {
            // Faulty keys are shown only by `ComentariosDeFK`.
            if (!g->Erro.isEmpty()) continue;
            // Engines that take forward references get every key in place.
            if (FMngT.ddlFk_Adiante() || (g->Origem != Tab && JaEscrita(g->Origem->Nome())))
                acrescente(RestricaoFK(g, true) + QLatin1Char(','));
            else
                FLstNoFK.append(g);
        }
    }
    // Keys to the table itself, or to one not written yet, are now waiting in `FLstNoFK` unless
    // the template allows forward references.
    return R;
}

// Writes the ALTER TABLE statements for a table's primary key or for its sound foreign keys, one
// per line. An empty result means that there is nothing to add.
QString TGeradorFisico::GeraConstraints(TTabela* Tab, bool isPK) {
    // Expanded once, before looking for keys: a call takes one number for the separator even if it
    // writes nothing, and several foreign keys share that same text.
    const QString S = Troque(TUso::Separador, FMngT.ddlSeparador(), {});
    const QString inicio = QStringLiteral("ALTER TABLE ") + NomeSQL(Tab->Nome()) + QStringLiteral(" ADD");
    if (isPK) {
        const QList<TCampo*> chaves = qx::ChavesDeTabela(Tab);
        if (chaves.isEmpty()) return QString();
        return inicio + GeraConstraintNome(Tab->Nome(), Nomes(chaves), QStringLiteral("_pk")) +
               QStringLiteral("PRIMARY KEY(") + Nomes(chaves, FMngT.ddlAspas()) + QLatin1Char(')') + S;
    }
    QString r;
    for (TChaveEstrangeira* g : FChaves.value(Tab)) {
        if (!g->Erro.isEmpty()) continue;
        if (!r.isEmpty()) r += kCRLF;
        r += inicio + RestricaoFK(g, false) + S;
    }
    return r;
}

// Writes the keys `GetTableCampos` had to put off, once all tables exist. Here the separator is
// expanded again for each key, so each takes its own number.
QString TGeradorFisico::ProcesseImpossivelFK() {
    QString r;
    for (TChaveEstrangeira* g : std::as_const(FLstNoFK)) {
        if (!r.isEmpty()) r += kCRLF;
        r += QStringLiteral("ALTER TABLE ") + NomeSQL(g->Tabela->Nome()) + QStringLiteral(" ADD") +
             RestricaoFK(g, false) + Troque(TUso::Separador, FMngT.ddlSeparador(), {});
    }
    // The list is emptied so that a second call cannot write the same keys again.
    FLstNoFK.clear();
    return r;
}

// Puts the tables with a usable number first, in that order, then the others in component order;
// each table appears once. With three tables numbered 2, 2 and 0, the first comes out first, and
// the second follows with a warning, ahead of the third.
QList<TTabela*> TGeradorFisico::OrdemDasTabelas() {
    const std::vector<TTabela*>& todas = FModelo.Tabelas();
    const int qtd = int(todas.size());
    // The first table, in component order, carrying each number.
    QHash<int, TTabela*> porOrdem;
    for (TTabela* t : todas)
        if (t->cOrdem() >= 1 && t->cOrdem() <= qtd && !porOrdem.contains(t->cOrdem()))
            porOrdem.insert(t->cOrdem(), t);
    QList<TTabela*> ordem;
    QSet<TTabela*> postas;
    for (int n = 1; n <= qtd; ++n) {
        // Gaps in the numbering are simply skipped.
        if (TTabela* t = porOrdem.value(n)) {
            ordem.append(t);
            postas.insert(t);
        }
    }
    // The numbered pass misses a table whose number is repeated or past the count: it goes with the
    // unnumbered ones instead, and the log says so.
    for (TTabela* t : std::as_const(todas)) {
        if (postas.contains(t)) continue;
        // Zero means that no order was given, which deserves no warning.
        if (t->cOrdem() != 0)
            Registre(QStringLiteral("Aviso: tabela \"") + t->Nome() +
                         QStringLiteral("\": ordem de conversão ") + QString::number(t->cOrdem()) +
                         QStringLiteral(" repetida ou fora da faixa de 1 a %1; a tabela é escrita depois das "
                                        "tabelas ordenadas.")
                             .arg(qtd),
                     false);
        ordem.append(t);
    }
    return ordem;
}

// Builds the whole script. All state is cleared first, so the same object can run again without
// leftover names, numbers or keys.
TResultadoFisico TGeradorFisico::Gere() {
    FErro = false;
    FSeq = 0;
    FTabelasJa.clear();
    FJaEscritas.clear();
    FLstNoFK.clear();
    FLog.clear();
    FChaves.clear();
    FTodasAsChaves.clear();
    FReferenciados.clear();
    FNomesUsados.clear();
    FPadroes.clear();
    for (std::optional<TPadraoCampo>& p : FPadroesCampo)
        p.reset();
    // Both hold pointers to template entries, which may be out of date from an earlier run.
    FItens.clear();
    FTipos.clear();
    if (FPreparado) {
        for (int i = 0; i < FMngT.Count(); ++i) {
            const TMngTemplateItem* item = FMngT.getItem(i);
            QHash<QString, const TMngTemplateItem*>& grupo = FItens[item->Grupo()];
            // The first entry wins when a group repeats a word.
            if (!grupo.contains(item->Campo1())) grupo.insert(item->Campo1(), item);
        }
    }
    QStringList textos{QStringLiteral("-- Geração de Modelo físico"),
                       QStringLiteral("-- Sql ANSI 2003 - Quadrix."), QString()};
    if (!FModelo.Autor().isEmpty())
        textos.append(QStringLiteral("/* Por: ") + qx::TextoDeComentarioSQL(FModelo.Autor()) +
                      QStringLiteral("*/"));
    if (!FModelo.Observacao().isEmpty())
        textos.append(QStringLiteral("/* Observação: ") + qx::TextoDeComentarioSQL(FModelo.Observacao()) +
                      QStringLiteral("*/"));
    textos << QString() << QString();

    const QList<TTabela*> tabelas = OrdemDasTabelas();
    // Some engines keep constraints and tables in one namespace.
    for (TTabela* Tab : tabelas)
        FNomesUsados.insert(Tab->Nome().toCaseFolded());
    // Needs the complete list of tables and must precede the loop below, which reads its results
    // for each table.
    AnaliseChaves(tabelas);
    QSet<TTabela*> vazias;
    for (TTabela* Tab : tabelas) {
        // A repeated table is reported but still written, so the script shows both.
        if (JaEscrita(Tab->Nome())) {
            Registre(
                QStringLiteral("Erro: tabela \"") + Tab->Nome() +
                    QStringLiteral("\": Nome duplicado (este erro compromete a integridade referencial)!"),
                true);
            textos.append(QStringLiteral(
                "-- Erro: Nome de tabela duplicado (este erro compromete a integridade referencial)!"));
            FErro = true;
        }
        // Worked out before `A`, although `A` comes first in the statement, so it takes the lower
        // number of the sequence. Swapping the two lines would change the numbering in the script.
        const QString B = TextoDeTabela(FMngT.ddlCTab_B(), Tab);
        const QString A = TextoDeTabela(FMngT.ddlCTab_A(), Tab);
        if (qx::CamposDeTabela(Tab).isEmpty()) {
            // No engine takes a table without columns: the statement stays a comment.
            Registre(QStringLiteral("Erro: tabela \"") + Tab->Nome() +
                         QStringLiteral("\": tabela sem campos (a instrução fica como comentário)!"),
                     true);
            FErro = true;
            // Remembered so that no ALTER TABLE is written for a table that exists only as a
            // comment.
            vazias.insert(Tab);
            textos.append(QStringLiteral("-- Erro: tabela sem campos!") + kCRLF + QStringLiteral("/* ") +
                          ParaComentario(A + B + QLatin1Char(')')) + QStringLiteral(" */") + kCRLF);
            // The table is not marked as written, so a foreign key to it is not placed inside a
            // later statement unless forward references are allowed.
            continue;
        }
        const QString campos = GetTableCampos(Tab);
        QString X = A % B % kCRLF % campos % kCRLF;
        // The comma added here becomes the last one, so it is the one removed below, and the comma
        // that separates the columns from the complement stays.
        if (!Tab->Complemento().isEmpty()) X += TextoDeTabela(FMngT.ddlCTab_Compl(), Tab) + QLatin1Char(',');
        X += TextoDeTabela(FMngT.ddlCTab_C(), Tab);
        // Removes the last comma of the entire text, not just of the column list, so a pattern
        // that closes the table with a comma of its own would lose that one.
        if (const qsizetype virgula = X.lastIndexOf(QLatin1Char(',')); virgula >= 0) X.remove(virgula, 1);
        // Added after the comma has been removed, so these lines cannot disturb that step.
        if (const QString c = ComentariosDeFK(Tab); !c.isEmpty()) X += c + kCRLF;
        textos.append(X);
        FTabelasJa.append(Tab->Nome());
        // From here on, later tables can hold foreign keys to this one inside their own
        // statements.
        FJaEscritas.insert(Tab->Nome().toCaseFolded());
    }
    // The primary keys of all tables come before any foreign key, which needs the key it refers
    // to.
    if (!FMngT.ddlPk_inTab())
        for (TTabela* Tab : tabelas)
            if (!vazias.contains(Tab))
                if (const QString s = GeraConstraints(Tab, true); !s.isEmpty()) textos.append(s);
    // Runs exactly when `GetTableCampos` wrote no foreign key and put none off, so a key is not
    // written both here and by `ProcesseImpossivelFK`.
    if (!FMngT.ddlFk_inTab() || !FMngT.ddlPk_inTab())
        for (TTabela* Tab : tabelas)
            if (!vazias.contains(Tab))
                if (const QString s = GeraConstraints(Tab, false); !s.isEmpty()) textos.append(s);
    if (const QString s = ProcesseImpossivelFK(); !s.isEmpty()) textos.append(s);

    // The list changes its role here: the table names gathered so far are replaced by the
    // template's own wording, which is returned as `Palavras`.
    FTabelasJa = {FMngT.ddlCTab_A(), FMngT.ddlCTab_B(),      FMngT.ddlCTab_C(),   FMngT.ddlCTab_Compl(),
                  FMngT.ddlCCamp(),  FMngT.ddlCConst_Nome(), FMngT.ddlSeparador()};
    const QString curingas[] = {qx::CURINGA_NOME_TABELA, qx::CURINGA_NOVA_LINHA,  qx::CURINGA_COMPL_TABELA,
                                qx::CURINGA_SEPARADOR,   qx::CURINGA_NOME_CAMPO,  qx::CURINGA_TIPO_CAMPO,
                                qx::CURINGA_COMPL_CAMPO, qx::CURINGA_ENVOL_CAMPO, qx::CURINGA_NUM_SEQ,
                                qx::CURINGA_OBRIGATORIO, qx::CURINGA_UNICO};
    // Strips the wildcards so that only the literal text of the patterns remains.
    for (QString& palavra : FTabelasJa)
        for (const QString& c : curingas)
            palavra.remove(c);
    // Adds the translated type names, which may include empty ones for types without a
    // translation.
    for (int i = 0; i < FMngT.Count(); ++i)
        if (const TMngTemplateItem* item = FMngT.getItem(i); item->Grupo() == qx::GRUPO_TIPOS)
            FTabelasJa.append(item->Campo2());

    TResultadoFisico r;
    r.Textos = textos;
    // The empty entries in the list become blank lines, and the same pieces are also returned
    // separately in `Textos`.
    r.Script = textos.join(kCRLF);
    r.Erro = FErro;
    r.Palavras = FTabelasJa;
    r.Log = FLog;
    return r;
}
