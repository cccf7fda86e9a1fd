// The classic company schema (employees, departments, projects, dependents, supervision, a one-to-one
// "manages" with an attribute, a multivalued location), converted with every suggestion and the textbook
// way: each logical model against its golden dump, saved and reopened equal, and on every engine a script
// that runs whole, with inserts that each foreign key, unique and not-null constraint must refuse beside the
// same inserts made valid.

#include "tests/support/conversao.h"
#include "tests/support/despejo.h"
#include "tests/support/fisico.h"
#include "tests/support/motores.h"
#include "tests/support/qxtest.h"

#include "conversion/uFisico.h"
#include "conversion/uFisicoSql.h"
#include "conversion/uTemplate.h"
#include "diagram/att.h"
#include "model/uVisual.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace qxtest;

Q_DECLARE_METATYPE(QList<qxtest::TPassoRoteiro>)

namespace {

TAtributo* Campo(TBase* dono, const QString& nome, const QString& tipo, const QString& precisao = QString(),
                 bool identificador = false) {
    TAtributo* a = dono->NovoAtributo(nome);
    a->SetIdentificador(identificador);
    a->SetTipoDoValor(tipo);
    a->SetComplemento(precisao);
    return a;
}

// Labels tell, at each end, how many instances of that end's entity go with one of the other side.
void MonteEmpresa(TModelo& m) {
    TEntidade* empregado = Entidade(m, "EMPLOYEE", 100, 100);
    Campo(empregado, "Ssn", "CHAR( )", "9", true);
    TAtributo* nome = Campo(empregado, "Name", "VARCHAR( )", "15");
    Campo(nome->Barra(), "Fname", "VARCHAR( )", "15");
    Campo(nome->Barra(), "Minit", "CHAR( )", "1");
    Campo(nome->Barra(), "Lname", "VARCHAR( )", "15");
    Campo(empregado, "Bdate", "DATE");
    Campo(empregado, "Address", "VARCHAR( )", "30");
    Campo(empregado, "Sex", "CHAR( )", "1");
    Campo(empregado, "Salary", "NUMERIC(10,2)");
    empregado->OrganizeAtributos();

    TEntidade* departamento = Entidade(m, "DEPARTMENT", 700, 100);
    Campo(departamento, "Dnumber", "INTEGER", QString(), true);
    Campo(departamento, "Dname", "VARCHAR( )", "15");
    TAtributo* locais = Campo(departamento, "Dlocation", "VARCHAR( )", "15");
    locais->SetMultivalorado(true);
    locais->SetMinCard(1);
    locais->SetMaxCard(21);
    departamento->OrganizeAtributos();

    TEntidade* projeto = Entidade(m, "PROJECT", 700, 500);
    Campo(projeto, "Pnumber", "INTEGER", QString(), true);
    Campo(projeto, "Pname", "VARCHAR( )", "15");
    Campo(projeto, "Plocation", "VARCHAR( )", "15");
    projeto->OrganizeAtributos();

    TEntidade* dependente = Entidade(m, "DEPENDENT", 100, 500);
    Campo(dependente, "Dependent_name", "VARCHAR( )", "15", true);
    Campo(dependente, "Sex", "CHAR( )", "1");
    Campo(dependente, "Bdate", "DATE");
    Campo(dependente, "Relationship", "VARCHAR( )", "8");
    dependente->OrganizeAtributos();

    // Every employee works for one department, which has at least one.
    Relacao(m, "WORKS_FOR", {{empregado, 3}, {departamento, 1}}, 400, 60);
    // Every department has one manager; an employee manages one department at most.
    TRelacao* gerencia = Relacao(m, "MANAGES", {{empregado, 1}, {departamento, 2}}, 400, 200);
    Campo(gerencia, "Start_date", "DATE");
    gerencia->OrganizeAtributos();
    // Every project is controlled by one department.
    Relacao(m, "CONTROLS", {{departamento, 1}, {projeto, 4}}, 900, 300);
    TRelacao* trabalha = Relacao(m, "WORKS_ON", {{empregado, 3}, {projeto, 3}}, 400, 400);
    Campo(trabalha, "Hours", "NUMERIC(3,1)");
    trabalha->OrganizeAtributos();
    // A dependent belongs to one employee, who identifies it.
    Relacao(m, "DEPENDENTS_OF", {{empregado, 1}, {dependente, 4}}, 100, 300)
        ->GetLigacao(dependente)
        ->SetFraca(true);
    // A supervisor has any number of supervisees; each employee one supervisor at most.
    empregado->AutoRelacionar("SUPERVISION");
    empregado->AutoRelacao()->Ligacoes()[0]->SetCardinalidade(TCodigoDeCardinalidade::ZeroUm);
    empregado->AutoRelacao()->Ligacoes()[1]->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
    m.AtualizaQtdItens();
}

// Rows for the tables of a logical model, computed from its keys: row r of every table holds values of
// its own, and a foreign key of row r refers to row r of the referenced table when it is unique or part of
// the key, to row 1 otherwise, so the rows of every table agree with each other.
class TLinhas {
public:
    TLinhas(TModelo& m, QChar aspas) : FAspas(aspas) {
        for (TTabela* t : m.Tabelas())
            FChaves.insert(t, TGeradorFisico::AgrupeChaves(t));
    }

    QString Nome(const QString& nome) const { return qx::NomeSQL(nome, FAspas); }

    // A literal of the field's type for row r ("" when the type is not one these rows know).
    static QString Literal(const TCampo* c, int r) {
        const TCampo* tipo = c->CampoDoTipo();
        const QString t = tipo->Tipo().toUpper();
        const int tamanho = tipo->Precisao().isEmpty() ? 10 : tipo->Precisao().toInt();
        if (t.startsWith(QLatin1String("INTEGER")) || t.startsWith(QLatin1String("NUMERIC")))
            return QString::number(r);
        if (t.startsWith(QLatin1String("DATE")))
            return QStringLiteral("'2000-01-%1'").arg(r % 28 + 1, 2, 10, QChar('0'));
        if (t.startsWith(QLatin1String("CHAR")) || t.startsWith(QLatin1String("VARCHAR"))) {
            const QString v = tamanho == 1 ? QString(QChar('a' + r % 26)) : QStringLiteral("v%1").arg(r);
            return QLatin1Char('\'') + v.left(tamanho) + QLatin1Char('\'');
        }
        return QString();
    }

    // The group a field belongs to, or null (a pointer into the held list, never into a copy of it).
    const TChaveEstrangeira* Grupo(const TCampo* c) const {
        const auto grupos = FChaves.constFind(c->Dono());
        if (grupos == FChaves.cend()) return nullptr;
        for (const TChaveEstrangeira& g : *grupos)
            if (g.Erro.isEmpty() && g.Campos.contains(c)) return &g;
        return nullptr;
    }

    QString Valor(const TCampo* c, int r) const {
        if (const TChaveEstrangeira* g = Grupo(c)) {
            const bool propria = std::all_of(g->Campos.cbegin(), g->Campos.cend(),
                                             [](const TCampo* f) { return f->Unico() || f->IsKey(); });
            return Valor(g->Referenciados[g->Campos.indexOf(c)], propria ? r : 1);
        }
        return Literal(c, r);
    }

    // INSERT of row r into T; `troca` gives some fields other values (a text as it goes into SQL).
    QString Insercao(TTabela* t, int r, const QHash<const TCampo*, QString>& troca = {}) const {
        QStringList colunas, valores;
        for (const TCampo* c : qx::CamposDeTabela(t)) {
            colunas << Nome(c->Nome());
            valores << (troca.contains(c) ? troca.value(c) : Valor(c, r));
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
            .arg(Nome(t->Nome()), colunas.join(QLatin1Char(',')), valores.join(QLatin1Char(',')));
    }

    const QList<TChaveEstrangeira> Chaves(TTabela* t) const { return FChaves.value(t); }

private:
    QChar FAspas;
    QHash<TTabela*, QList<TChaveEstrangeira>> FChaves;
};

// Fields unique together in a table: its key, each unique field, a foreign key whose fields are all unique.
QList<QList<TCampo*>> Unicos(TTabela* t, const TLinhas& linhas) {
    QList<QList<TCampo*>> r{qx::ChavesDeTabela(t)};
    for (TCampo* c : qx::CamposDeTabela(t))
        if (c->Unico() && !(c->IsKey() && r.first().size() == 1)) r << QList<TCampo*>{c};
    for (const TChaveEstrangeira& g : linhas.Chaves(t))
        if (g.Erro.isEmpty() && g.Campos.size() > 1 &&
            std::all_of(g.Campos.cbegin(), g.Campos.cend(), [](const TCampo* c) { return c->Unico(); }))
            r << g.Campos;
    r.removeIf([](const QList<TCampo*>& u) { return u.isEmpty(); });
    return r;
}

} // namespace

class TesteEmpresa : public QObject {
    Q_OBJECT

private slots:
    void converts_data() {
        QTest::addColumn<QList<TPassoRoteiro>>("roteiro");
        QTest::addColumn<QString>("golden");
        QTest::newRow("sugestões") << QList<TPassoRoteiro>{{"atributo-composto", "EMPLOYEE.Name", Todas}}
                                   << "empresa_sugestoes";
        QTest::newRow("livro") << QList<TPassoRoteiro>{{"atributo-composto", "EMPLOYEE.Name", 1},
                                                       {"atributo-composto", "DEPARTMENT.Dlocation", 0},
                                                       {"fundir", "MANAGES", 0},
                                                       {"atributos-do-relacionamento", "MANAGES", 1},
                                                       {"auto-relacionamento", "SUPERVISION", 0}}
                               << "empresa_livro";
    }
    void converts() {
        QFETCH(QList<TPassoRoteiro>, roteiro);
        QFETCH(QString, golden);
        TConversaoDeTeste c;
        MonteEmpresa(c.Fonte);
        QCOMPARE(c.Converta(roteiro), TFimConversao::Concluida);
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QVERIFY(c.Roteiro.Esgotado());
        QCOMPARE(c.TextosDosErros(), QStringList());
        const QString despejo = Despejo(c.Logico);
        const QString arquivo = Dado(QStringLiteral("conversao/%1.despejo.txt").arg(golden));
        // QX_DESPEJO names a folder that receives the dump, to refresh the golden one after a deliberate
        // change.
        if (qEnvironmentVariableIsSet("QX_DESPEJO")) {
            QFile f(QDir(qEnvironmentVariable("QX_DESPEJO")).filePath(QFileInfo(arquivo).fileName()));
            if (f.open(QIODevice::WriteOnly)) f.write(despejo.toUtf8());
        }
        QFile esperado(arquivo);
        QVERIFY(esperado.open(QIODevice::ReadOnly));
        QCOMPARE(despejo, QString::fromUtf8(esperado.readAll()));
        // The files give it back.
        QTemporaryDir pasta;
        for (const QString& nome : {QStringLiteral("l.xml"), QStringLiteral("l.qxm")}) {
            QVERIFY(c.Logico.Salvar(pasta.filePath(nome)));
            TVisual visual;
            TModelo* lido = visual.gera(pasta.filePath(nome), false);
            QVERIFY(lido);
            QCOMPARE(Despejo(*lido), despejo);
        }

        for (const TMotor& motor : Motores()) {
            QCOMPARE(c.Logico.Template()->LoadFromXML(TemplateDistribuido(motor.Template)), QString());
            const TResultadoFisico r = qx::GereEsquemaFisico(c.Logico);
            QVERIFY2(!r.Erro, qPrintable(r.Script));
            if (!motor.Motivo().isEmpty()) {
                qInfo().noquote() << motor.Nome << QStringLiteral("não verificado:") << motor.Motivo();
                continue;
            }
            const TLinhas linhas(c.Logico, c.Logico.Template()->ddlAspas());
            // Two rows in every table, loaded with the checks off (the rows refer to each other).
            QString carga = motor.SemChecar + QLatin1Char('\n');
            for (TTabela* t : c.Logico.Tabelas())
                for (int i : {1, 2})
                    carga += linhas.Insercao(t, i) + QLatin1Char('\n');
            carga += motor.Checar + QLatin1Char('\n');
            TBanco banco(motor);
            QVERIFY2(banco.Pronto(), qPrintable(banco.Erro()));
            const TExecucao criacao = banco.Execute(r.Script + QLatin1Char('\n') + carga);
            QVERIFY2(criacao.Saida == 0,
                     qPrintable(motor.Nome + ": " + criacao.Erros + "\n" + r.Script + carga));
            int recusas = 0;
            const auto recuse = [&](TBanco& b, const QString& comando, const QString& motivo,
                                    const QString& o) {
                const TExecucao e = b.Execute(comando);
                QVERIFY2(e.Saida != 0 && e.Erros.contains(motivo, Qt::CaseInsensitive),
                         qPrintable(motor.Nome + ": " + o +
                                    " aceitou ou recusou por outra razão: " + comando + "\n" + e.Erros));
                ++recusas;
            };
            for (TTabela* t : c.Logico.Tabelas()) {
                // Row 1's values again, in each set of fields unique together; the other fields new.
                for (const QList<TCampo*>& u : Unicos(t, linhas)) {
                    QHash<const TCampo*, QString> troca;
                    for (const TCampo* f : u)
                        troca.insert(f, linhas.Valor(f, 1));
                    for (const TCampo* f : qx::CamposDeTabela(t))
                        if (!troca.contains(f) && linhas.Grupo(f)) troca.insert(f, TLinhas::Literal(f, 50));
                    recuse(banco, motor.SemChecar + linhas.Insercao(t, 3, troca), motor.RecusaUnica,
                           t->Nome() + " único");
                }
                // Null where the column may not be: refused, or (SQLite's integer key takes the next number
                // instead) never stored.
                for (const TCampo* f : qx::CamposDeTabela(t)) {
                    if (!f->IsKey() && !f->Obrigatorio()) continue;
                    QHash<const TCampo*, QString> troca{{f, QStringLiteral("NULL")}};
                    const QString comando = motor.SemChecar + linhas.Insercao(t, 3, troca);
                    const TExecucao e = banco.Execute(comando);
                    if (e.Saida == 0) {
                        const QStringList nulos =
                            banco.Consulte(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL;")
                                               .arg(linhas.Nome(t->Nome()), linhas.Nome(f->Nome())));
                        QVERIFY2(
                            nulos == QStringList{QStringLiteral("0")},
                            qPrintable(motor.Nome + ": " + t->Nome() + "." + f->Nome() + " guardou um nulo"));
                        QVERIFY2(motor.Nome == QLatin1String("sqlite") && f->IsKey(), qPrintable(comando));
                        QCOMPARE(banco
                                     .Execute(QStringLiteral("DELETE FROM %1 WHERE %2 > 2;")
                                                  .arg(linhas.Nome(t->Nome()), linhas.Nome(f->Nome())))
                                     .Saida,
                                 0);
                        ++recusas;
                        continue;
                    }
                    recuse(banco, comando, motor.RecusaNula, t->Nome() + "." + f->Nome() + " obrigatório");
                }
            }
            // A row whose foreign key refers to no row, in a database where the table holds nothing else (its
            // other keys refer to row 1, or to the row itself for a reference of the table to itself).
            for (TTabela* t : c.Logico.Tabelas()) {
                for (const TChaveEstrangeira& g : linhas.Chaves(t)) {
                    TBanco outro(motor);
                    QCOMPARE(outro.Execute(r.Script + QLatin1Char('\n') + carga).Saida, 0);
                    QHash<const TCampo*, QString> troca;
                    for (const TCampo* f : g.Campos)
                        troca.insert(f, TLinhas::Literal(f, 99));
                    for (const TChaveEstrangeira& h : linhas.Chaves(t)) {
                        if (&h == &g || h.Origem != t) continue;
                        for (qsizetype i = 0; i < h.Campos.size(); ++i)
                            troca.insert(h.Campos[i], linhas.Valor(h.Referenciados[i], 3));
                    }
                    for (const TCampo* f : qx::CamposDeTabela(t))
                        if (!troca.contains(f) && !linhas.Grupo(f)) troca.insert(f, TLinhas::Literal(f, 3));
                    recuse(outro,
                           motor.SemChecar + QStringLiteral("DELETE FROM %1;\n").arg(linhas.Nome(t->Nome())) +
                               motor.Checar + QLatin1Char('\n') + linhas.Insercao(t, 3, troca),
                           motor.RecusaEstrangeira, t->Nome() + " chave estrangeira");
                }
            }
            QVERIFY(recusas > 10);
        }
    }
};

QX_TEST_MAIN(TesteEmpresa)
#include "test_empresa.moc"
