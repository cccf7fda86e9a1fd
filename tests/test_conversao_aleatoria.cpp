// Random conceptual models converted with random answers: whatever was drawn, the logical model saves and
// reopens equal, every shipped template writes its script without an inconsistency (the command line's ddl
// exits 0), every foreign key has the arity and the types of what it references, and each engine runs the
// script whole with every declared key in its catalog.
//
// QX_MODELOS (default 200) and QX_SEMENTE (default 1) choose the models, QX_MAX_FALHAS (5) when to stop;
// QX_FALHAS names a folder that receives each failing conceptual model with what it held and how it was
// answered. bench/propriedades runs thousands.

#include "tests/support/aleatorio.h"
#include "tests/support/despejo.h"
#include "tests/support/fisico.h"
#include "tests/support/motores.h"
#include "tests/support/qxtest.h"

#include "conversion/uConversao.h"
#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/tabela.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

int Variavel(const char* nome, int padrao) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(nome, &ok);
    return ok ? v : padrao;
}

// The declared keys the catalog must hold; "UQ?" lines need a unique constraint holding the column.
QStringList Faltam(const QStringList& declaradas, const QStringList& catalogo, const qxtest::TMotor& motor) {
    QStringList faltam;
    QStringList unicos;
    for (const QString& linha : catalogo)
        if (linha.section('|', 1, 1) == QLatin1String("UQ")) unicos << linha;
    for (const QString& linha : declaradas) {
        if (linha.section('|', 1, 1) == QLatin1String("UQ?")) {
            const QString tabela = motor.NoCatalogo(linha.section('|', 0, 0));
            const QString coluna = motor.NoCatalogo(linha.section('|', 2, 2));
            const bool achou = std::any_of(unicos.cbegin(), unicos.cend(), [&](const QString& u) {
                return u.section('|', 0, 0) == tabela && u.section('|', 2, 2).split(',').contains(coluna);
            });
            if (!achou) faltam << linha;
            continue;
        }
        if (!catalogo.contains(qxtest::NoCatalogo({linha}, motor).value(0))) faltam << linha;
    }
    return faltam;
}

} // namespace

class TesteConversaoAleatoria : public QObject {
    Q_OBJECT

private slots:
    void randomModels() {
        const int modelos = Variavel("QX_MODELOS", 200);
        const int primeira = Variavel("QX_SEMENTE", 1);
        const QString destino = qEnvironmentVariable("QX_FALHAS");
        QStringList templates;
        for (const qxtest::TMotor& motor : qxtest::Motores())
            templates << qxtest::TemplateDistribuido(motor.Template);
        QList<const qxtest::TMotor*> motores;
        for (const qxtest::TMotor& motor : qxtest::Motores())
            if (motor.Motivo().isEmpty()) motores << &motor;
        int falharam = 0;
        QStringList relatorio;
        const int limite = Variavel("QX_MAX_FALHAS", 5);
        for (int i = 0; i < modelos && falharam < limite; ++i) {
            const quint32 semente = quint32(primeira + i);
            QTemporaryDir pasta;
            TModelo fonte;
            const QStringList feito = qxtest::MonteConceitualAleatorio(fonte, semente);
            QRandomGenerator sorte(semente);
            QStringList respostas;
            qxtest::RespondaAoAcaso(fonte, sorte, &respostas);
            TModelo logico;
            logico.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
            const qxtest::TConversaoVigiada conversao = qxtest::ConvertaVigiando(fonte, logico);
            QStringList falhas = conversao.Falhas;
            if (conversao.Fim != TFimConversao::Concluida)
                falhas << QStringLiteral("a conversão não terminou");
            falhas << qxtest::ConfiraLogico(logico, pasta.path(), templates, conversao.Erros);
            // The command line, on the saved file, for the first models (a reported error may leave an
            // inconsistency for the script to name: exit 4).
            if (i < 10) {
                for (const QString& t : std::as_const(templates)) {
                    QProcess cli;
                    cli.start(QStringLiteral(QX_CLI), {"ddl", pasta.filePath("logico.xml"), "-o",
                                                       pasta.filePath("s.sql"), "--template", t});
                    if (!cli.waitForFinished(60000) ||
                        (cli.exitCode() != 0 && (cli.exitCode() != 4 || conversao.Erros.isEmpty())))
                        falhas << QStringLiteral("ddl saiu com %1: %2")
                                      .arg(cli.exitCode())
                                      .arg(QString::fromUtf8(cli.readAllStandardError()));
                }
            }
            if (falhas.isEmpty()) {
                const QStringList declaradas = qxtest::ChavesDeclaradas(logico);
                for (const qxtest::TMotor* motor : std::as_const(motores)) {
                    QCOMPARE(logico.Template()->LoadFromXML(qxtest::TemplateDistribuido(motor->Template)),
                             QString());
                    const TResultadoFisico r = qx::GereEsquemaFisico(logico);
                    qxtest::TBanco banco(*motor);
                    if (!banco.Pronto()) {
                        falhas << banco.Erro();
                        continue;
                    }
                    QStringList catalogo;
                    const qxtest::TExecucao execucao = banco.ExecuteERestricoes(r.Script, catalogo);
                    if (execucao.Saida != 0) {
                        falhas << motor->Nome + QStringLiteral(": ") + execucao.Erros + r.Script;
                        continue;
                    }
                    if (const QStringList f = Faltam(declaradas, catalogo, *motor); !f.isEmpty())
                        falhas << motor->Nome + QStringLiteral(" sem: ") + f.join(QStringLiteral("; "));
                }
            }
            if (falhas.isEmpty()) continue;
            ++falharam;
            const QString texto =
                QStringLiteral("semente %1\n%2\nrespostas:\n%3\nerros:\n%4\nfalhas:\n%5\nlógico:\n%6")
                    .arg(semente)
                    .arg(feito.join('\n'), respostas.join('\n'), conversao.Erros.join('\n'),
                         falhas.join('\n'), qxtest::Despejo(logico));
            relatorio << texto;
            if (!destino.isEmpty()) {
                QDir().mkpath(destino);
                fonte.Salvar(QDir(destino).filePath(QStringLiteral("conceitual_%1.xml").arg(semente)));
                QFile f(QDir(destino).filePath(QStringLiteral("conceitual_%1.txt").arg(semente)));
                if (f.open(QIODevice::WriteOnly)) f.write(texto.toUtf8());
            }
        }
        if (!relatorio.isEmpty()) QFAIL(qPrintable(relatorio.join(QStringLiteral("\n=====\n"))));
    }

    // The batches the property tests run in: each script on a fresh database (the same table again is no
    // error), its own errors only, a foreign key to columns that are no key refused on both engines.
    void eachScriptOnItsEngine() {
        const QStringList scripts{
            "CREATE TABLE a (x INTEGER PRIMARY KEY);\nCREATE TABLE b (y INTEGER REFERENCES a (x));",
            "CREATE TABLE a (x INTEGER, z INTEGER);\nCREATE TABLE b (y INTEGER REFERENCES a (z));",
            "CREATE TABLE a (x INTEGER PRIMARY KEY);\nCREATE TABLE a (x INTEGER)",
            "CREATE TABLE a (x INTEGER PRIMARY KEY);"};
        int usados = 0;
        for (const QString& nome : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            const qxtest::TMotor* motor = qxtest::Motor(nome);
            if (!motor->Motivo().isEmpty()) continue;
            ++usados;
            const QStringList erros = qxtest::ExecuteCadaUm(*motor, scripts);
            QCOMPARE(erros.size(), scripts.size());
            QVERIFY2(erros[0].isEmpty(), qPrintable(erros[0]));
            QVERIFY2(!erros[1].isEmpty(), qPrintable(nome));
            QVERIFY2(erros[2].contains(QLatin1String("already exists")), qPrintable(erros[2]));
            QVERIFY2(erros[3].isEmpty(), qPrintable(erros[3]));
        }
        if (usados == 0) QSKIP("nem sqlite3 nem PostgreSQL disponíveis");
    }

    // Small random models converted with every combination of answers (up to QX_COMBINACOES, 48 by
    // default, else as many random ones): each conversion gives every entity and relationship a table or
    // reports it, has the shape of ConfiraEstrutura, and writes a script that SQLite runs whole (every
    // foreign key to a key) and, for one in sixteen, PostgreSQL too. QX_PEQUENOS (default 60) models from
    // seed QX_SEMENTE; QX_MAX_FALHAS and QX_FALHAS as above.
    void everyAnswer() {
        const int modelos = Variavel("QX_PEQUENOS", 60);
        const int primeira = Variavel("QX_SEMENTE", 1);
        const int limite = Variavel("QX_COMBINACOES", 48);
        const qxtest::TMotor* sqlite = qxtest::Motor(QStringLiteral("sqlite"));
        const qxtest::TMotor* postgres = qxtest::Motor(QStringLiteral("postgresql"));
        QX_EXIJA_MOTOR(*sqlite);
        const bool comPostgres = postgres->Motivo().isEmpty();
        const QString sqliteT = qxtest::TemplateDistribuido(sqlite->Template);
        const QString postgresT = qxtest::TemplateDistribuido(postgres->Template);
        // One conversion: its model, its answers and what it gave.
        struct TFeita {
            quint32 Semente;
            QStringList Feito, Roteiro, Erros;
            QString Despejo;
        };
        QList<TFeita> feitas;
        QStringList relatorio;
        const int maxFalhas = Variavel("QX_MAX_FALHAS", 5);
        const QString destino = qEnvironmentVariable("QX_FALHAS");
        const auto falhe = [&relatorio, &destino](const TFeita& f, const QStringList& falhas) {
            const QString texto =
                QStringLiteral(
                    "semente %1 (pequeno)\n%2\nrespostas:\n%3\nerros:\n%4\nfalhas:\n%5\nlógico:\n%6")
                    .arg(f.Semente)
                    .arg(f.Feito.join('\n'), f.Roteiro.join('\n'), f.Erros.join('\n'), falhas.join('\n'),
                         f.Despejo);
            relatorio << texto;
            if (destino.isEmpty()) return;
            // The same seed draws the same model again.
            QDir().mkpath(destino);
            TModelo fonte;
            qxtest::MonteConceitualAleatorio(fonte, f.Semente, qxtest::TTamanho::Pequeno);
            const QString nome = QStringLiteral("pequeno_%1_%2").arg(f.Semente).arg(relatorio.size());
            fonte.Salvar(QDir(destino).filePath(nome + QStringLiteral(".xml")));
            QFile arquivo(QDir(destino).filePath(nome + QStringLiteral(".txt")));
            if (arquivo.open(QIODevice::WriteOnly)) arquivo.write(texto.toUtf8());
        };
        QStringList scripts, scriptsPg;
        QList<qsizetype> dePg;
        for (int i = 0; i < modelos && relatorio.size() < maxFalhas; ++i) {
            const quint32 semente = quint32(primeira + i);
            TModelo fonte;
            const QStringList feito =
                qxtest::MonteConceitualAleatorio(fonte, semente, qxtest::TTamanho::Pequeno);
            qxtest::TCombinacoes combinacoes(limite, semente);
            do {
                combinacoes.Instale(fonte);
                TModelo logico;
                logico.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
                const qxtest::TConversaoVigiada conversao = qxtest::ConvertaVigiando(fonte, logico);
                const TFeita feita{semente, feito, combinacoes.Roteiro(), conversao.Erros,
                                   qxtest::Despejo(logico)};
                QStringList falhas = conversao.Falhas;
                if (conversao.Fim != TFimConversao::Concluida)
                    falhas << QStringLiteral("a conversão não terminou");
                falhas << qxtest::ConfiraEstrutura(logico, conversao.Erros);
                QCOMPARE(logico.Template()->LoadFromXML(sqliteT), QString());
                const TResultadoFisico r = qx::GereEsquemaFisico(logico);
                if (r.Erro && conversao.Erros.isEmpty())
                    falhas << QStringLiteral("o script tem inconsistências");
                if (!falhas.isEmpty()) {
                    falhe(feita, falhas);
                    break;
                }
                feitas.append(feita);
                scripts << r.Script;
                if (comPostgres && feitas.size() % 16 == 1) {
                    QCOMPARE(logico.Template()->LoadFromXML(postgresT), QString());
                    scriptsPg << qx::GereEsquemaFisico(logico).Script;
                    dePg << feitas.size() - 1;
                }
            } while (combinacoes.Avance());
        }
        // Every script at once, each on a database of its own.
        const QStringList erros = qxtest::ExecuteCadaUm(*sqlite, scripts);
        for (qsizetype k = 0; k < erros.size(); ++k)
            if (!erros[k].isEmpty()) falhe(feitas[k], {QStringLiteral("sqlite: ") + erros[k] + scripts[k]});
        const QStringList errosPg = comPostgres ? qxtest::ExecuteCadaUm(*postgres, scriptsPg) : QStringList();
        for (qsizetype k = 0; k < errosPg.size(); ++k)
            if (!errosPg[k].isEmpty())
                falhe(feitas[dePg[k]], {QStringLiteral("postgresql: ") + errosPg[k] + scriptsPg[k]});
        qInfo("%lld conversões, %lld scripts no PostgreSQL", qlonglong(feitas.size()),
              qlonglong(scriptsPg.size()));
        if (!relatorio.isEmpty())
            QFAIL(qPrintable(relatorio.mid(0, maxFalhas).join(QStringLiteral("\n=====\n"))));
    }
};

QX_TEST_MAIN(TesteConversaoAleatoria)
#include "test_conversao_aleatoria.moc"
