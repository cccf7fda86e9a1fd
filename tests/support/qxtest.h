#pragma once

// Shared helpers of the test binaries: a headless main, the fixture folder, and small builders.

#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTest>

class TSuperficie;

namespace qxtest {

// Forces the headless platform, a fixed locale and time zone and a private runtime folder. Must run before
// the application object is created.
void PrepareAmbiente();

// Registers the bundled fonts; aborts the test binary when they cannot be loaded.
void PrepareFontes();

// Path of a file under tests/data.
QString Dado(const QString& relativo);

// The cause in a message that opening a file gives: the program's own text, then the file and the cause
// on the next line ("Erro ao abrir o arquivo XML!\r\"/x/m.xml\": o arquivo não existe"). Empty when the
// message has another shape.
inline QString CausaDaAbertura(const QString& mensagem, const QString& texto, const QString& arquivo) {
    const QString inicio = texto + QStringLiteral("\r\"") + arquivo + QStringLiteral("\": ");
    if (!mensagem.startsWith(inicio) || mensagem.indexOf(QLatin1Char('\r'), inicio.size()) >= 0) return {};
    return mensagem.mid(inicio.size());
}

// Mouse sequences on a surface, in surface coordinates, as the canvas widget would feed them. Presses are
// stamped a second apart, so they never make a double click unless `DuploClique` is used.
void Pressione(TSuperficie& s, QPoint p, Qt::KeyboardModifiers mod = Qt::NoModifier,
               Qt::MouseButton botao = Qt::LeftButton);
void Mova(TSuperficie& s, QPoint p, Qt::KeyboardModifiers mod = Qt::NoModifier, bool comBotao = true);
void Solte(TSuperficie& s, QPoint p, Qt::KeyboardModifiers mod = Qt::NoModifier,
           Qt::MouseButton botao = Qt::LeftButton);
void Clique(TSuperficie& s, QPoint p, Qt::KeyboardModifiers mod = Qt::NoModifier);
void DuploClique(TSuperficie& s, QPoint p);
// Press at `de`, move in `passos` steps to `para`, release there.
void Arraste(TSuperficie& s, QPoint de, QPoint para, int passos = 4,
             Qt::KeyboardModifiers mod = Qt::NoModifier);

// Paints the whole surface (after its layout pass) into an image of its size.
QImage Pinte(TSuperficie& s);

} // namespace qxtest

#define QX_TEST_MAIN_COM(AppClass, TestClass)                                                                \
    int main(int argc, char** argv) {                                                                        \
        qxtest::PrepareAmbiente();                                                                           \
        AppClass app(argc, argv);                                                                            \
        qxtest::PrepareFontes();                                                                             \
        TestClass teste;                                                                                     \
        return QTest::qExec(&teste, argc, argv);                                                             \
    }

// Core tests: a QGuiApplication (fonts and painting, no widgets).
#define QX_TEST_MAIN(TestClass) QX_TEST_MAIN_COM(QGuiApplication, TestClass)
