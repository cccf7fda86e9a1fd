// The fast paths of reading and restoring models against their plain twins: whatever the faster way does,
// the model it leaves behind is the one the plain way leaves, control for control.

#include "diagram/base.h"
#include "model/mer.h"
#include "model/uBinario.h"
#include "model/uVisual.h"
#include "tests/support/aleatorio.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace {

QByteArray Bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    r << QString::fromLatin1(Bytes(xml).toBase64()) << QString::fromLatin1(Bytes(qxm).toBase64());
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
