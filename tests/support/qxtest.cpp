/*
 * Fixes the process environment for headless Qt tests and drives a surface directly with made-up
 * mouse events and a paint pass. Gestures build on one another: a click is a press and a release,
 * a drag puts interpolated moves between the two. Presses draw their time from one shared counter,
 * so the gaps between them never depend on how fast the test runs.
 */
#include "tests/support/qxtest.h"

#include "diagram/controle.h"
#include "diagram/fontes.h"

#include <QPainter>

#include <QPainter>

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace qxtest {

void PrepareAmbiente() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    qputenv("LANG", "C.UTF-8");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString pasta = QDir::temp().filePath(QStringLiteral("qxtest-runtime"));
        QDir().mkpath(pasta);
        // The folder may remain from an earlier run, so the owner-only mode that XDG asks of a
        // runtime folder is set each time.
        QFile::setPermissions(pasta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", pasta.toLocal8Bit());
    }
}

void PrepareFontes() {
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        std::exit(3);
    }
}

QString Dado(const QString& relativo) {
    return QStringLiteral(QX_TEST_DATA "/") + relativo;
}

namespace {
qint64 relogio = 0;

TEventoMouse Evento(QPoint p, Qt::KeyboardModifiers mod, Qt::MouseButton botao, Qt::MouseButtons botoes) {
    TEventoMouse e;
    e.Pos = p;
    e.Modificadores = mod;
    e.Botao = botao;
    e.Botoes = botoes;
    return e;
}
} // namespace

void Pressione(TSuperficie& s, QPoint p, Qt::KeyboardModifiers mod, Qt::MouseButton botao) {
    TEventoMouse e = Evento(p, mod, botao, botao);
    relogio += 1000;
    e.Tempo = relogio;
    s.MouseDown(e);
}

void Mova(TSuperficie& s, QPoint p, Qt::KeyboardModifiers mod, bool comBotao) {
    s.MouseMove(Evento(p, mod, Qt::NoButton, comBotao ? Qt::LeftButton : Qt::NoButton));
}

void Solte(TSuperficie& s, QPoint p, Qt::KeyboardModifiers mod, Qt::MouseButton botao) {
    s.MouseUp(Evento(p, mod, botao, Qt::NoButton));
}

void Clique(TSuperficie& s, QPoint p, Qt::KeyboardModifiers mod) {
    Pressione(s, p, mod);
    Solte(s, p, mod);
}

void DuploClique(TSuperficie& s, QPoint p) {
    Clique(s, p);
    TEventoMouse e = Evento(p, Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    // From a fresh counter, the click above is stamped 1000 and this press 1100, where a second
    // plain click would get 2000.
    relogio += 100;
    e.Tempo = relogio;
    s.MouseDown(e);
    Solte(s, p);
}

void Arraste(TSuperficie& s, QPoint de, QPoint para, int passos, Qt::KeyboardModifiers mod) {
    Pressione(s, de, mod);
    // The last step lands exactly on the target; with zero steps the surface sees only press and
    // release.
    for (int i = 1; i <= passos; ++i)
        Mova(s, de + (para - de) * i / passos, mod);
    Solte(s, para, mod);
}

QImage Pinte(TSuperficie& s) {
    // Runs before the size is read, so the image fits the layout this pass leaves.
    s.ProcesseAvisos();
    QImage imagem(s.Width(), s.Height(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&imagem);
    s.Pinte(painter, QRect(0, 0, s.Width(), s.Height()));
    return imagem;
}

} // namespace qxtest
