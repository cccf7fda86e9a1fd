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
    void modelosAoAcaso() {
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
            TFimConversao fim = TFimConversao::Sistema;
            TConversao::ExportarParaLogico(fonte, &logico, &fim);
            QStringList falhas;
            if (fim != TFimConversao::Concluida) falhas << QStringLiteral("a conversão não terminou");
            falhas << qxtest::ConfiraLogico(logico, pasta.path(), templates);
            // The command line, on the saved file, for the first models.
            if (i < 10) {
                for (const QString& t : std::as_const(templates)) {
                    QProcess cli;
                    cli.start(QStringLiteral(QX_CLI), {"ddl", pasta.filePath("logico.xml"), "-o",
                                                       pasta.filePath("s.sql"), "--template", t});
                    if (!cli.waitForFinished(60000) || cli.exitCode() != 0)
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
                QStringLiteral("semente %1\n%2\nrespostas:\n%3\nfalhas:\n%4\nlógico:\n%5")
                    .arg(semente)
                    .arg(feito.join('\n'), respostas.join('\n'), falhas.join('\n'), qxtest::Despejo(logico));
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
};

QX_TEST_MAIN(TesteConversaoAleatoria)
#include "test_conversao_aleatoria.moc"
