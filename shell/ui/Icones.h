#pragma once

#include "shell/uComandos.h"

#include <QIcon>
#include <QString>
#include <QStringList>

namespace qx {

// Finds the desktop's icon theme when the platform gives none (a bare X server, the headless platform):
// the XDG icon folders are searched and the first common theme found there is used.
void PrepareIcones();

// The icon of a freedesktop theme name, or the bundled picture `proprio` when the theme has none (an empty
// theme name always gives the bundled one). Never null for a known bundled name.
QIcon Icone(const QString& tema, const QString& proprio);
QIcon IconeDoComando(TComando c);

// The picture of an object kind by the picture tag of the model's object lists (GetItens).
QIcon IconeDaImagem(int tag);

// The bundled pictures, drawn at any size; an unknown name gives a null icon.
QIcon IconeProprio(const QString& nome);
QStringList IconesProprios();

} // namespace qx
