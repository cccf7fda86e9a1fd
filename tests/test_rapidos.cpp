// The fast paths of reading and restoring models and of writing their DDL against their plain twins:
// whatever the faster way does, the model it leaves behind is the one the plain way leaves, control for
// control, and the script it writes is the plain way's, byte for byte.

#include "conversion/uConversao.h"
#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "diagram/base.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario.h"
#include "model/uVisual.h"
#include "model/uXml.h"
#include "model/uXmlAnalisador.h"
#include "shell/WriterMsg.h"
#include "tests/support/aleatorio.h"
#include "tests/support/ferramentas.h"
#include "tests/support/fisico.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

// A control told apart from the others of its model: a diagram object by its identifier, anything else
// (lines, handles, the balloon) by its class and bounds.
QString Nome(const TControle* c) {
    if (!c) return QStringLiteral("-");
    const auto* b = dynamic_cast<const TBase*>(c);
    const QRect r = c->BoundsRect();
    return b ? QStringLiteral("%1#%2").arg(c->ClassName()).arg(b->OID())
             : QStringLiteral("%1@%2,%3,%4,%5%6")
                   .arg(c->ClassName())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(c->Visible() ? QString() : QStringLiteral(" oculto"));
}

// What a reading leaves: the stacking order, the control each point of a lattice over the surface hits,
// and both files written again.
QStringList Retrato(TModelo& m, const QString& pasta) {
    QStringList r;
    for (const TControle* c : m.Pilha())
        r << Nome(c);
    r << QStringLiteral("--");
    for (int y = -5; y < m.Height() + 5; y += 13)
        for (int x = -5; x < m.Width() + 5; x += 17)
            r << Nome(m.ControleEm(QPoint(x, y)));
    const QString xml = pasta + QStringLiteral("/retrato.xml");
    const QString qxm = pasta + QStringLiteral("/retrato.qxm");
    if (!m.Salvar(xml) || !qx::SalveArquivoBinario(m, qxm)) r << QStringLiteral("falha ao salvar");
    r << QString::fromLatin1(qxtest::LeiaBytes(xml).toBase64())
      << QString::fromLatin1(qxtest::LeiaBytes(qxm).toBase64());
    return r;
}

// Every model file a test reads, broken ones included.
QStringList ArquivosXml() {
    QStringList arquivos;
    QDirIterator it(qxtest::Dado(QString()), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        arquivos << it.next();
    arquivos.sort();
    return arquivos;
}

// What opening a file gives, read in parts or whole: the model's picture, every log line and report.
QStringList Abertura(const QString& arquivo, bool todoDeUmaVez, const QString& pasta) {
    TWriterMsg writer;
    TVisual v;
    v.Writer = &writer;
    v.TodoDeUmaVez = todoDeUmaVez;
    QStringList r;
    v.OnErro = [&r](TBase* b, const QString& texto, int tipo) {
        r << QStringLiteral("erro %1 %2: %3").arg(tipo).arg(Nome(b), texto);
    };
    TModelo* m = v.gera(arquivo, false);
    for (const TLinhaLog& l : writer.Linhas())
        r << QStringLiteral("log %1%2 %3").arg(int(l.Vermelho)).arg(int(l.Negrito)).arg(l.Texto);
    if (m) r << m->Nome() << m->Xsl() << m->Autor() << m->Observacao() << m->Versao() << Retrato(*m, pasta);
    return r;
}

// The same work done the fast way and the plain way (the grid filed control by control).
void Compare(const std::function<QStringList()>& trabalho) {
    TSuperficie::SetGradeSempreEmDia(true);
    const QStringList plano = trabalho();
    TSuperficie::SetGradeSempreEmDia(false);
    const QStringList rapido = trabalho();
    QVERIFY(plano.size() > 3);
    QCOMPARE(rapido, plano);
}

// What generating the DDL gives, the template's patterns prepared once or replaced in each use.
QStringList Ddl(TModelo& m, TMngTemplate& t, bool preparado) {
    t.ApureToConvert([&m](QStringList& lst, int tp) { m.GeraLista(lst, tp); });
    TGeradorFisico g(m, t);
    g.SetPreparado(preparado);
    const TResultadoFisico r = g.Gere();
    t.RessetToNormal();
    QStringList d = r.Textos;
    d << QStringLiteral("--") << r.Script << QString::number(int(r.Erro)) << r.Palavras;
    for (const TLinhaFisico& l : r.Log)
        d << QStringLiteral("log %1 %2").arg(int(l.Erro)).arg(l.Texto);
    return d;
}

// Templates whose patterns put the wildcards where a replacing order could show: numbers beside and inside
// wildcards, the separator and line breaks holding wildcards, a removed wildcard joining the halves of
// another, the constraints' wildcards left out.
QList<std::function<void(TMngTemplate&)>> Variantes() {
    return {
        [](TMngTemplate&) {},
        [](TMngTemplate& t) {
            t.SetddlCTab_A(QStringLiteral("CREATE TABLE *$nome_tabela_*$num_seq"));
            t.SetddlCTab_B(QStringLiteral(" (*$num_seq*$compl_tabela"));
            t.SetddlCCamp(QStringLiteral("*$nome_campo *$tipo_campo *$compl_campo *$num_seq"));
            t.SetddlCTab_C(QStringLiteral(")*$num_seq*$\\n*$separador"));
            t.SetddlCConst_Nome(QStringLiteral("n*$num_seq*$nome_tabela*$envol_campo"));
            t.SetddlSeparador(QStringLiteral(";*$num_seq*$\\n*$nome_tabela"));
        },
        [](TMngTemplate& t) {
            t.SetddlCCamp(QStringLiteral("*$*$num_seqnome_campo *$obrig *$obrigatorioatorio *$un *$unicoico "
                                         "*$tipo_campo*$compl_campo*$separador *$compl_campo"));
            t.SetddlCTab_Compl(QStringLiteral("CHECK (*$compl_tabela *$nome_tabela*$num_seq)"));
            t.SetddlSeparador(QStringLiteral("*$compl_campo;"));
        },
        [](TMngTemplate& t) {
            t.SetddlCCamp(QStringLiteral("*$tipo_campo *$unico *$nome_campo*$obrigatorio*$num_seq"));
            t.SetddlCConst_Nome(QStringLiteral("*$envol_campo"));
            t.SetddlLimiteNome(12);
            t.SetddlFk_Adiante(true);
        },
    };
}

} // namespace

class TestRapidos : public QObject {
    Q_OBJECT

    // The models written for the rows of the tests' data, kept for the whole run.
    QTemporaryDir FModelos;

private slots:
    void init() { TSuperficie::SetGradeSempreEmDia(false); }
    void cleanup() { TSuperficie::SetGradeSempreEmDia(false); }

    // Every fixture, the shared sample models and random conceptual ones, opened from both formats.
    void openingEqualsThePlainWay_data() {
        QTest::addColumn<QString>("arquivo");
        QTemporaryDir& pasta = FModelos;
        const auto grave = [&](const QString& nome, const std::function<void(TModelo&)>& monte) {
            TModelo m;
            monte(m);
            m.ProcesseAvisos();
            const QString xml = pasta.filePath(nome + QStringLiteral(".xml"));
            const QString qxm = pasta.filePath(nome + QStringLiteral(".qxm"));
            QVERIFY(m.Salvar(xml));
            QVERIFY(qx::SalveArquivoBinario(m, qxm));
            QTest::newRow(qPrintable(nome + QStringLiteral(".xml"))) << xml;
            QTest::newRow(qPrintable(nome + QStringLiteral(".qxm"))) << qxm;
        };
        for (const char* fixture : {"modelos/conceitual.xml", "modelos/logico.xml",
                                    "modelos/nomes_duplicados.xml", "modelos/ligacao_para_si_mesma.xml"})
            QTest::newRow(fixture) << qxtest::Dado(QString::fromLatin1(fixture));
        grave(QStringLiteral("conceitual"), qxtest::MonteConceitual);
        grave(QStringLiteral("logico"), qxtest::MonteLogico);
        for (quint32 semente = 1; semente <= 4; ++semente)
            grave(QStringLiteral("aleatorio%1").arg(semente),
                  [semente](TModelo& m) { qxtest::MonteConceitualAleatorio(m, semente); });
    }
    void openingEqualsThePlainWay() {
        QFETCH(QString, arquivo);
        QTemporaryDir pasta;
        Compare([&] {
            TVisual v;
            TModelo* m = v.gera(arquivo, false);
            return m ? Retrato(*m, pasta.path()) : QStringList();
        });
    }

    // Opening a model file in parts gives what reading it whole gives: the same model, the same log, the
    // same reports, for every file the tests read and for what is left of some of them cut short or with a
    // byte changed (a malformation met after objects were made falls back to the whole reading).
    void readingInPartsEqualsReadingWhole_data() {
        QTest::addColumn<QString>("arquivo");
        for (const QString& arquivo : ArquivosXml())
            QTest::newRow(qPrintable(QDir(qxtest::Dado(QString())).relativeFilePath(arquivo))) << arquivo;
        const auto grave = [&](const QString& nome, const QByteArray& bytes) {
            const QString arquivo = FModelos.filePath(nome);
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
            QTest::newRow(qPrintable(nome)) << arquivo;
        };
        for (const char* base : {"modelos/conceitual.xml", "modelos/logico.xml"}) {
            const QByteArray bytes = qxtest::LeiaBytes(qxtest::Dado(QString::fromLatin1(base)));
            const QString nome = QFileInfo(QString::fromLatin1(base)).baseName();
            for (int k = 1; k < 8; ++k) {
                const qsizetype corte = bytes.size() * k / 8;
                grave(QStringLiteral("%1_cortado_%2.xml").arg(nome).arg(k), bytes.left(corte));
                QByteArray trocado = bytes;
                trocado[corte] = trocado[corte] == '<' ? '>' : '<';
                grave(QStringLiteral("%1_trocado_%2.xml").arg(nome).arg(k), trocado);
            }
        }
        // Sections in another order or missing, an empty root, text and comments between the sections.
        grave(QStringLiteral("raiz_vazia.xml"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<MER/>");
        QByteArray logico = qxtest::LeiaBytes(qxtest::Dado(QStringLiteral("modelos/logico.xml")));
        grave(QStringLiteral("comentarios.xml"),
              QByteArray(logico).replace("<Tabelas>", "<!-- x --><?pi y?>texto<Tabelas>"));
        grave(QStringLiteral("secao_vazia.xml"),
              QByteArray(logico).replace(QByteArray("<Texto>"), QByteArray("<Texto/><Outra>")));
        QByteArray conceitual = qxtest::LeiaBytes(qxtest::Dado(QStringLiteral("modelos/conceitual.xml")));
        grave(QStringLiteral("conceitual_secao_extra.xml"),
              QByteArray(conceitual).replace("</MER>", "<Extra><a/></Extra></MER>"));
        for (quint32 semente = 1; semente <= 3; ++semente) {
            TModelo m;
            qxtest::MonteConceitualAleatorio(m, semente);
            m.ProcesseAvisos();
            const QString arquivo = FModelos.filePath(QStringLiteral("aleatorio_partes%1.xml").arg(semente));
            QVERIFY(m.Salvar(arquivo));
            QTest::newRow(qPrintable(QFileInfo(arquivo).fileName())) << arquivo;
        }
    }
    void readingInPartsEqualsReadingWhole() {
        QFETCH(QString, arquivo);
        QTemporaryDir pasta;
        QCOMPARE(Abertura(arquivo, false, pasta.path()), Abertura(arquivo, true, pasta.path()));
        // The parts are read whenever the fast reader reads the document whole: the general reader takes
        // over only what it would have taken anyway.
        const QByteArray bytes = qxtest::LeiaBytes(arquivo);
        std::unique_ptr<TXmlNo> raiz;
        QString folha;
        const bool rapido = !bytes.isEmpty() && qx::AnaliseXmlRapido(bytes, raiz, folha);
        TModelo m;
        QString folhaEmPartes;
        const auto r = m.LeiaXmlEmPartes(bytes.constData(), bytes.size(), folhaEmPartes);
        QCOMPARE(r != TModelo::TLeituraEmPartes::Geral, rapido);
        if (rapido) QCOMPARE(folhaEmPartes, folha);
    }

    // Every logical model the tests read, sample ones with complements of their own and random conceptual
    // ones converted, written with each shipped template and the templates above under every choice of
    // where keys go and whether constraints are named.
    void generatingEqualsThePlainWay() {
        TVisual visual;
        visual.Historico = false;
        std::vector<std::unique_ptr<TModelo>> feitos;
        std::vector<TModelo*> modelos;
        QStringList arquivos = ArquivosXml();
        QDirIterator it(qxtest::Dado(QString()), {QStringLiteral("*.qxm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            arquivos << it.next();
        for (const QString& arquivo : std::as_const(arquivos)) {
            TModelo* m = visual.gera(arquivo, false);
            if (m && m->TipoDeModelo() == TTipoDeModelo::Logico && !m->Tabelas().empty())
                modelos.push_back(m);
        }
        QCOMPARE(modelos.size(), size_t(2));
        for (const auto& monte : {qxtest::MonteMatriz, qxtest::MonteReferencias}) {
            auto m = std::make_unique<TModelo>();
            monte(*m);
            m->ProcesseAvisos();
            modelos.push_back(m.get());
            feitos.push_back(std::move(m));
        }
        {
            auto m = std::make_unique<TModelo>();
            m->SetTipoDeModeloDireto(TTipoDeModelo::Logico);
            qxtest::MonteLogico(*m);
            int n = 0;
            for (TTabela* t : m->Tabelas()) {
                if (n % 2 == 0) t->SetComplemento(QStringLiteral("TABLESPACE *$nome_tabela"));
                for (TCampo* c : t->Campos()) {
                    const QStringList complementos = {QString(), QStringLiteral("DEFAULT 0"),
                                                      QStringLiteral("CHECK (*$nome_campo > 0) *$num_seq"),
                                                      QStringLiteral("NOT NULL UNIQUE")};
                    c->SetComplemento(complementos[n % complementos.size()]);
                    c->SetObrigatorio(n % 3 == 0);
                    c->SetUnico(n % 5 == 1);
                    ++n;
                }
            }
            m->ProcesseAvisos();
            modelos.push_back(m.get());
            feitos.push_back(std::move(m));
        }
        for (quint32 semente = 1; semente <= 4; ++semente) {
            TModelo fonte;
            qxtest::MonteConceitualAleatorio(fonte, semente);
            QRandomGenerator sorte(semente);
            qxtest::RespondaAoAcaso(fonte, sorte);
            auto logico = std::make_unique<TModelo>();
            logico->SetTipoDeModeloDireto(TTipoDeModelo::Logico);
            TFimConversao fim = TFimConversao::Sistema;
            TConversao::ExportarParaLogico(fonte, logico.get(), &fim);
            if (logico->Tabelas().empty()) continue;
            modelos.push_back(logico.get());
            feitos.push_back(std::move(logico));
        }
        QStringList templates = {QString()};
        for (const char* arquivo : {"postgresql.xml", "sqlite.xml", "mariadb.xml"})
            templates << qxtest::TemplateDistribuido(QString::fromLatin1(arquivo));
        int comparados = 0;
        for (TModelo* m : modelos) {
            for (const QString& arquivo : templates) {
                for (const auto& variante : Variantes()) {
                    for (int opcoes = 0; opcoes < 8; ++opcoes) {
                        TMngTemplate t;
                        if (!arquivo.isEmpty()) QCOMPARE(t.LoadFromXML(arquivo), QString());
                        variante(t);
                        t.SetddlPk_inTab(opcoes & 1);
                        t.SetddlFk_inTab(opcoes & 2);
                        t.SetddlConst_Nomear(opcoes & 4);
                        const QStringList plano = Ddl(*m, t, false);
                        const QStringList preparado = Ddl(*m, t, true);
                        QVERIFY(plano.size() > 6);
                        QCOMPARE(preparado, plano);
                        ++comparados;
                    }
                }
            }
        }
        QCOMPARE(comparados, int(modelos.size()) * 4 * 4 * 8);
    }

    // Undo's restore of a snapshot, onto a model that was changed since.
    void restoringASnapshotEqualsThePlainWay() {
        QTemporaryDir pasta;
        Compare([&] {
            TModelo m;
            qxtest::MonteConceitualAleatorio(m, 7);
            m.ProcesseAvisos();
            QByteArray foto;
            if (!qx::CodecBinario()->Grave(m, foto)) return QStringList();
            for (TBase* b : m.Objetos())
                b->SetBounds(b->Left() + 3, b->Top() + 1, b->Width(), b->Height());
            m.ProcesseAvisos();
            if (!qx::CodecBinario()->Restaure(m, foto)) return QStringList();
            return Retrato(m, pasta.path());
        });
    }
};

QX_TEST_MAIN(TestRapidos)
#include "test_rapidos.moc"
