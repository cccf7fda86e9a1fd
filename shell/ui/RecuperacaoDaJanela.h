#pragma once

#include "shell/uRecuperacao.h"

#include <QObject>
#include <memory>

class TModelo;
class TqxFmPrincipal;

// The main window's side of crash recovery: once the start-up has opened its models, the workspace's
// snapshots, closings and saves drive the recovery files, and the models that a program no longer running
// left unsaved are offered back ("Recuperar esquemas não salvos?"): Sim opens them as modified models,
// Não deletes them. Lives as a child of the window.
class TRecuperacaoDaJanela : public QObject {
public:
    explicit TRecuperacaoDaJanela(TqxFmPrincipal& janela);
    ~TRecuperacaoDaJanela() override;

    // Null before the start-up ended.
    TRecuperacao* Recuperacao() const { return FRecuperacao.get(); }
    // Hooks into the workspace and makes the offer; the start-up calls it once.
    void Inicie();

private:
    void Ofereca();
    // The models that are no longer changed lose their files.
    void Confira();
    void Encadeie(std::function<void()>& aviso);

    TqxFmPrincipal& FJanela;
    std::unique_ptr<TRecuperacao> FRecuperacao;
};

namespace qx {
// The window's recovery, once installed (null before).
TRecuperacaoDaJanela* RecuperacaoDe(const TqxFmPrincipal& janela);
} // namespace qx
