#include "conversion/uFisico.h"

#include "conversion/uFisicoSql.h"
#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/uAux.h"

#include <QHash>
#include <QSet>
#include <QStringView>
#include <vector>

namespace {

const QString kCRLF = QStringLiteral("\r\n");
const QString kErroTexto = QStringLiteral("/*erro: ??*/");

// Names joined by "," as written in column lists (SQL identifiers) or in constraint names (raw).
QString Nomes(const QList<TCampo*>& campos, bool sql) {
    QStringList nomes;
    for (const TCampo* c : campos)
        nomes.append(sql ? qx::NomeSQL(c->Nome()) : c->Nome());
    return nomes.join(QLatin1Char(','));
}

QList<TCampo*> ChavesEstrangeiras(const TTabela* Tab) {
    QList<TCampo*> r;
    for (TCampo* c : qx::CamposDeTabela(Tab))
        if (c->IsFKey()) r.append(c);
    return r;
}

// The origin table and field, resolving pending identifiers and dropping stale origins as every read does.
TTabela* Origem(TCampo* F) {
    F->TabOrigem();
    return F->TabelaDeOrigem();
}

TCampo* CampoOrigem(TCampo* F) {
    F->CampoOrigem();
    return F->CampoDeOrigem();
}

QString Acoes(const TCampo* F) {
    QString r;
    if (F->ddlOnUpdate() != 0)
        r += QStringLiteral(" ON UPDATE ") + qx::TextoAcaoReferencial(F->ddlOnUpdate());
    if (F->ddlOnDelete() != 0)
        r += QStringLiteral(" ON DELETE ") + qx::TextoAcaoReferencial(F->ddlOnDelete());
    return r;
}

QString SemBrancosIniciais(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

} // namespace

namespace qx {

QList<TCampo*> CamposDeTabela(const TTabela* Tab) {
    QList<TCampo*> r;
    if (!Tab) return r;
    for (TCampo* c : Tab->Campos())
        if (c && !c->ApenasSeparador()) r.append(c);
    return r;
}

QList<TCampo*> ChavesDeTabela(const TTabela* Tab) {
    QList<TCampo*> r;
    for (TCampo* c : CamposDeTabela(Tab))
        if (c->IsKey()) r.append(c);
    return r;
}

QString TroqueCuringas(const QString& texto, std::initializer_list<std::pair<QString, QString>> pares) {
    QString r;
    r.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        const QStringView resto = QStringView(texto).mid(i);
        bool trocou = false;
        for (const auto& [curinga, valor] : pares) {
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

TResultadoFisico GereEsquemaFisico(TModelo& modelo, TMngTemplate* mngT) {
    TMngTemplate& t = mngT ? *mngT : *modelo.Template();
    t.ApureToConvert([&modelo](QStringList& lst, int tp) { modelo.GeraLista(lst, tp); });
    TGeradorFisico gerador(modelo, t);
    TResultadoFisico r = gerador.Gere();
    t.RessetToNormal();
    return r;
}

} // namespace qx

TGeradorFisico::TGeradorFisico(TModelo& modelo, TMngTemplate& mngT) : FModelo(modelo), FMngT(mngT) {}

void TGeradorFisico::Registre(const QString& texto, bool erro) {
    FModelo.GeraLog(texto, erro, true);
    FLog.append({texto, erro});
}

bool TGeradorFisico::JaEscrita(const QString& nome) const {
    return FJaEscritas.contains(nome.toCaseFolded());
}

QString TGeradorFisico::DefaultCuringas(const QString& txt) {
    QString r = txt;
    r.replace(qx::CURINGA_SEPARADOR, FMngT.ddlSeparador());
    r.replace(qx::CURINGA_NOVA_LINHA, kCRLF);
    ++FSeq;
    r.replace(qx::CURINGA_NUM_SEQ, QString::number(FSeq));
    return r;
}

QString TGeradorFisico::GetConvert(const QString& grp, const QString& cmp) const {
    const TMngTemplateItem* item = FMngT.FindCampo(cmp, grp);
    if (item && !item->Campo2().isEmpty()) return item->Campo2();
    if (!cmp.isEmpty()) return cmp;
    return kErroTexto;
}

QString TGeradorFisico::GeraConstraintNome(const QString& nTabela, const QString& cmpEnv, const QString& tp) {
    if (!FMngT.ddlConst_Nomear()) return QStringLiteral(" ");
    QString envol = cmpEnv;
    envol.replace(QLatin1Char(','), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString n =
        qx::TroqueCuringas(DefaultCuringas(FMngT.ddlCConst_Nome()),
                           {{qx::CURINGA_NOME_TABELA, nTabela}, {qx::CURINGA_ENVOL_CAMPO, envol}});
    // The name as a whole is one identifier: the model's names inside it cannot break out of it.
    return QStringLiteral(" CONSTRAINT ") + qx::NomeSQL(n + tp) + QLatin1Char(' ');
}

QString TGeradorFisico::TextoDeTabela(const QString& pattern, TTabela* Tab) {
    QString t = DefaultCuringas(pattern);
    const QString nome = qx::NomeSQL(Tab->Nome());
    if (Tab->Complemento().isEmpty()) {
        t.remove(qx::CURINGA_COMPL_TABELA);
        return qx::TroqueCuringas(t, {{qx::CURINGA_NOME_TABELA, nome}});
    }
    const QString c =
        qx::TroqueCuringas(DefaultCuringas(GetConvert(qx::GRUPO_COMPLEMENTO_TABELAS, Tab->Complemento())),
                           {{qx::CURINGA_NOME_TABELA, nome}});
    return qx::TroqueCuringas(t, {{qx::CURINGA_NOME_TABELA, nome}, {qx::CURINGA_COMPL_TABELA, c}});
}

QString TGeradorFisico::RestricaoDeColuna(const QString& complemento, const QString& padrao,
                                          const QString& jaEscrito, const QString& nomeCampo,
                                          const QString& nomeTabela) {
    const TMngTemplateItem* item = FMngT.FindCampo(complemento, qx::GRUPO_COMPLEMENTO_CAMPOS);
    QString r = item && !item->Campo2().isEmpty() ? item->Campo2() : padrao;
    // Only a translation with wildcards takes a number of the sequence.
    if (r.contains(QStringLiteral("*$")))
        r = qx::TroqueCuringas(DefaultCuringas(r),
                               {{qx::CURINGA_NOME_CAMPO, nomeCampo}, {qx::CURINGA_NOME_TABELA, nomeTabela}});
    // The field's complement may say it already.
    if (jaEscrito.contains(r, Qt::CaseInsensitive)) return QString();
    return r;
}

QString TGeradorFisico::RetireUltimaVirgula(const QString& text) {
    const qsizetype i = text.lastIndexOf(QLatin1Char(','));
    if (i < 0) return text;
    return text.left(i) + text.mid(i + 1);
}

QString TGeradorFisico::TipoTraduzido(TTabela* Tab, TCampo* F) {
    QString T = F->Tipo();
    if (T.contains(QStringLiteral("( )")))
        T = T.left(T.indexOf(QLatin1Char('(')) + 1) + F->Precisao() + QLatin1Char(')');
    const QString tipo = GetConvert(qx::GRUPO_TIPOS, T);
    if (tipo == kErroTexto && T.isEmpty()) {
        Registre(QStringLiteral("Erro: tabela \"") + Tab->Nome() + QStringLiteral("\" campo \"") + F->Nome() +
                     QStringLiteral("\": tipo vazio e sem tradução no template!"),
                 true);
        FErro = true;
    }
    return tipo;
}

void TGeradorFisico::FalhaSemOrigem(TTabela* Tab, TCampo* F) {
    Registre(QStringLiteral("Erro: tabela \"") + Tab->Nome() + QStringLiteral("\" campo \"") + F->Nome() +
                 QStringLiteral("\": ") +
                 QStringLiteral("chave estrangeira não aponta para tabela de origem!"),
             true);
    FErro = true;
}

QString TGeradorFisico::getFKforTabLst(QList<TCampo*>& Lst, TTabela* Tab, QString* envolvidos) {
    TCampo* F = Lst.first();
    TTabela* O = Origem(F);
    const QList<TCampo*> chavesO = qx::ChavesDeTabela(O);
    if (chavesO.size() == 1) {
        Lst.removeFirst();
        if (envolvidos) *envolvidos = F->Nome();
        return qx::NomeSQL(F->Nome());
    }
    QList<TCampo*> grupo;
    for (qsizetype i = 0; i < Lst.size();) {
        if (Origem(Lst[i]) == O)
            grupo.append(Lst.takeAt(i));
        else
            ++i;
    }
    if (envolvidos) *envolvidos = Nomes(grupo, false);
    if (grupo.size() != chavesO.size()) {
        Registre(
            QStringLiteral("Erro: tabela \"") + Tab->Nome() +
                QStringLiteral("\": Quantidade de campos \"chave estrangeira\" deve ser igual a quantidade "
                               "de chave primária da tabela de origem!"),
            true);
        FErro = true;
        return kErroTexto;
    }
    QList<TCampo*> colocados(chavesO.size(), nullptr);
    for (TCampo* f : std::as_const(grupo)) {
        const qsizetype i = chavesO.indexOf(CampoOrigem(f));
        // Two fields taking one key would leave another key without a field.
        if (i < 0 || colocados[i]) {
            Registre(QStringLiteral("Erro: tabela \"") + Tab->Nome() + QStringLiteral("\" campo \"") +
                         f->Nome() + QStringLiteral("\" inconsistente.") +
                         QStringLiteral(" Não há um campo chave válido correspondente na tabela de origem!"),
                     true);
            FErro = true;
            return kErroTexto;
        }
        colocados[i] = f;
    }
    if (envolvidos) *envolvidos = Nomes(colocados, false);
    return Nomes(colocados, true);
}

QString TGeradorFisico::RestricaoFK(TTabela* Tab, QList<TCampo*>& Lst, bool dentro) {
    TCampo* F = Lst.first();
    TTabela* O = Origem(F);
    QString envol;
    const QString colunas = getFKforTabLst(Lst, Tab, &envol);
    // Named after its own fields: two foreign keys of one table never share a name.
    QString nome = GeraConstraintNome(Tab->Nome(), envol, QStringLiteral("_fk"));
    if (dentro) nome = SemBrancosIniciais(nome);
    return nome + QStringLiteral("FOREIGN KEY(") + colunas + QStringLiteral(") REFERENCES ") +
           qx::NomeSQL(O->Nome()) + QStringLiteral(" (") + Nomes(qx::ChavesDeTabela(O), true) +
           QLatin1Char(')') + Acoes(F);
}

QString TGeradorFisico::GetTableCampos(TTabela* Tab) {
    QString R;
    const auto acrescente = [&R](const QString& L) { R = R.isEmpty() ? L : R + kCRLF + L; };
    const QString nomeTabela = qx::NomeSQL(Tab->Nome());
    const QList<TCampo*> chaves = qx::ChavesDeTabela(Tab);
    bool chaveColocada = false;
    QSet<QString> vistos;
    for (TCampo* F : qx::CamposDeTabela(Tab)) {
        const QString chave = F->Nome().toUpper();
        if (vistos.contains(chave)) {
            acrescente(QStringLiteral("-- Erro: nome do campo duplicado nesta tabela!"));
            Registre(QStringLiteral("Erro: tabela \"") + Tab->Nome() + QStringLiteral("\" campo \"") +
                         F->Nome() + QStringLiteral("\": nome do campo duplicado nesta tabela!"),
                     true);
            FErro = true;
        }
        vistos.insert(chave);
        QString C = DefaultCuringas(FMngT.ddlCCamp());
        const QString nomeCampo = qx::NomeSQL(F->Nome());
        const QString tipo = TipoTraduzido(Tab, F);
        QString K;
        if (F->Complemento().isEmpty())
            C.remove(QLatin1Char(' ') + qx::CURINGA_COMPL_CAMPO);
        else
            K = qx::TroqueCuringas(
                DefaultCuringas(GetConvert(qx::GRUPO_COMPLEMENTO_CAMPOS, F->Complemento())),
                {{qx::CURINGA_NOME_CAMPO, nomeCampo}, {qx::CURINGA_NOME_TABELA, nomeTabela}});
        // A key column is never null, whatever the template says: some engines store null keys otherwise.
        const bool obrigatorio = F->Obrigatorio() || F->IsKey();
        const bool unico = F->Unico() && !(F->IsKey() && chaves.size() == 1);
        const QString O = obrigatorio ? RestricaoDeColuna(qx::COMPLEMENTO_OBRIGATORIO, qx::SQL_OBRIGATORIO, K,
                                                          nomeCampo, nomeTabela)
                                      : QString();
        const QString U =
            unico ? RestricaoDeColuna(qx::COMPLEMENTO_UNICO, qx::SQL_UNICO, K, nomeCampo, nomeTabela)
                  : QString();
        // A pattern without the wildcard (every pattern older than it) gets the words at the end.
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
        if (FMngT.ddlPk_inTab() && F->IsKey() && !FMngT.ddlConst_Nomear() && chaves.size() == 1) {
            C += QStringLiteral(" PRIMARY KEY");
            chaveColocada = true;
        }
        acrescente(C + QLatin1Char(','));
    }
    if (FMngT.ddlPk_inTab() && !chaveColocada && !chaves.isEmpty())
        acrescente(
            SemBrancosIniciais(GeraConstraintNome(Tab->Nome(), Nomes(chaves, false), QStringLiteral("_pk"))) +
            QStringLiteral("PRIMARY KEY(") + Nomes(chaves, true) + QStringLiteral("),"));
    if (FMngT.ddlPk_inTab() && FMngT.ddlFk_inTab()) {
        QList<TCampo*> Lst = ChavesEstrangeiras(Tab);
        while (!Lst.isEmpty()) {
            TCampo* F = Lst.first();
            TTabela* O = Origem(F);
            if (!O) {
                FalhaSemOrigem(Tab, F);
                R += QStringLiteral("/*falha: chave estrangeira*/");
                Lst.removeFirst();
            } else if (O == Tab || !JaEscrita(O->Nome())) {
                FLstNoFK.append(Lst.takeFirst());
            } else {
                acrescente(RestricaoFK(Tab, Lst, true) + QLatin1Char(','));
            }
        }
    }
    return R;
}

QString TGeradorFisico::GeraConstraints(TTabela* Tab, bool isPK) {
    const QString S = DefaultCuringas(FMngT.ddlSeparador());
    const QString inicio = QStringLiteral("ALTER TABLE ") + qx::NomeSQL(Tab->Nome()) + QStringLiteral(" ADD");
    if (isPK) {
        const QList<TCampo*> chaves = qx::ChavesDeTabela(Tab);
        if (chaves.isEmpty()) return QString();
        return inicio + GeraConstraintNome(Tab->Nome(), Nomes(chaves, false), QStringLiteral("_pk")) +
               QStringLiteral("PRIMARY KEY(") + Nomes(chaves, true) + QLatin1Char(')') + S;
    }
    QString r;
    QList<TCampo*> Lst = ChavesEstrangeiras(Tab);
    while (!Lst.isEmpty()) {
        if (!Origem(Lst.first())) {
            FalhaSemOrigem(Tab, Lst.takeFirst());
            continue;
        }
        if (!r.isEmpty()) r += kCRLF;
        r += inicio + RestricaoFK(Tab, Lst, false) + S;
    }
    return r;
}

QString TGeradorFisico::ProcesseImpossivelFK() {
    // Each statement takes the first pending field, its table's pending fields and, of those, the group
    // sharing its origin. Pending fields are kept per table so that no step walks the whole list.
    QHash<TTabela*, QList<qsizetype>> porTabela;
    for (qsizetype i = 0; i < FLstNoFK.size(); ++i)
        porTabela[FLstNoFK[i]->Dono()].append(i);
    std::vector<bool> feito(size_t(FLstNoFK.size()), false);
    QString r;
    for (qsizetype primeiro = 0; primeiro < FLstNoFK.size(); ++primeiro) {
        if (feito[size_t(primeiro)]) continue;
        TTabela* Tab = FLstNoFK[primeiro]->Dono();
        QList<qsizetype>& pendentes = porTabela[Tab];
        pendentes.removeIf([&feito](qsizetype i) { return feito[size_t(i)]; });
        QList<TCampo*> daTabela;
        for (qsizetype i : std::as_const(pendentes))
            daTabela.append(FLstNoFK[i]);
        if (!r.isEmpty()) r += kCRLF;
        r += QStringLiteral("ALTER TABLE ") + qx::NomeSQL(Tab->Nome()) + QStringLiteral(" ADD") +
             RestricaoFK(Tab, daTabela, false);
        r += DefaultCuringas(FMngT.ddlSeparador());
        const QSet<TCampo*> restantes(daTabela.cbegin(), daTabela.cend());
        for (qsizetype i : std::as_const(pendentes))
            if (!restantes.contains(FLstNoFK[i])) feito[size_t(i)] = true;
    }
    FLstNoFK.clear();
    return r;
}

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
        if (TTabela* t = porOrdem.value(n)) {
            ordem.append(t);
            postas.insert(t);
        }
    }
    // The numbered pass misses a table whose number is repeated or past the count: it goes with the
    // unnumbered ones instead, and the log says so.
    for (TTabela* t : std::as_const(todas)) {
        if (postas.contains(t)) continue;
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

TResultadoFisico TGeradorFisico::Gere() {
    FErro = false;
    FSeq = 0;
    FTabelasJa.clear();
    FJaEscritas.clear();
    FLstNoFK.clear();
    FLog.clear();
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
    for (TTabela* Tab : tabelas) {
        if (JaEscrita(Tab->Nome())) {
            Registre(
                QStringLiteral("Erro: tabela \"") + Tab->Nome() +
                    QStringLiteral("\": Nome duplicado (este erro compromete a integridade referencial)!"),
                true);
            textos.append(QStringLiteral(
                "-- Erro: Nome de tabela duplicado (este erro compromete a integridade referencial)!"));
            FErro = true;
        }
        const QString B = TextoDeTabela(FMngT.ddlCTab_B(), Tab);
        const QString A = TextoDeTabela(FMngT.ddlCTab_A(), Tab);
        QString X = A + B + kCRLF + GetTableCampos(Tab) + kCRLF;
        if (!Tab->Complemento().isEmpty()) X += TextoDeTabela(FMngT.ddlCTab_Compl(), Tab) + QLatin1Char(',');
        X += TextoDeTabela(FMngT.ddlCTab_C(), Tab);
        textos.append(RetireUltimaVirgula(X));
        FTabelasJa.append(Tab->Nome());
        FJaEscritas.insert(Tab->Nome().toCaseFolded());
    }
    if (!FMngT.ddlPk_inTab())
        for (TTabela* Tab : tabelas)
            if (const QString s = GeraConstraints(Tab, true); !s.isEmpty()) textos.append(s);
    if (!FMngT.ddlFk_inTab() || !FMngT.ddlPk_inTab())
        for (TTabela* Tab : tabelas)
            if (const QString s = GeraConstraints(Tab, false); !s.isEmpty()) textos.append(s);
    if (const QString s = ProcesseImpossivelFK(); !s.isEmpty()) textos.append(s);

    FTabelasJa = {FMngT.ddlCTab_A(), FMngT.ddlCTab_B(),      FMngT.ddlCTab_C(),   FMngT.ddlCTab_Compl(),
                  FMngT.ddlCCamp(),  FMngT.ddlCConst_Nome(), FMngT.ddlSeparador()};
    const QString curingas[] = {qx::CURINGA_NOME_TABELA, qx::CURINGA_NOVA_LINHA,  qx::CURINGA_COMPL_TABELA,
                                qx::CURINGA_SEPARADOR,   qx::CURINGA_NOME_CAMPO,  qx::CURINGA_TIPO_CAMPO,
                                qx::CURINGA_COMPL_CAMPO, qx::CURINGA_ENVOL_CAMPO, qx::CURINGA_NUM_SEQ,
                                qx::CURINGA_OBRIGATORIO, qx::CURINGA_UNICO};
    for (QString& palavra : FTabelasJa)
        for (const QString& c : curingas)
            palavra.remove(c);
    for (int i = 0; i < FMngT.Count(); ++i)
        if (const TMngTemplateItem* item = FMngT.getItem(i); item->Grupo() == qx::GRUPO_TIPOS)
            FTabelasJa.append(item->Campo2());

    TResultadoFisico r;
    r.Textos = textos;
    r.Script = textos.join(kCRLF);
    r.Erro = FErro;
    r.Palavras = FTabelasJa;
    r.Log = FLog;
    return r;
}
