#pragma once

#include "model/mer.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMemoria;
class TCodecInstantaneo;
class TGeralList;
class TWriterMsg;

class TVisual;
namespace qx {
QString GeraNomeModelo(TTipoDeModelo tipo, const TVisual* visual);
}

// Where the workspace sits: the scroll box of the main window. Tests use a plain point.
class IRolagem {
public:
    virtual ~IRolagem() = default;
    virtual QPoint Posicao() const = 0;
    virtual void SetPosicao(const QPoint& p) = 0;
};

// The workspace: every open model, exactly one of them active, the events copied onto each new model, the
// undo manager and the shared log writer.
class TVisual {
public:
    // Without a codec the undo history keeps binary snapshots (qx::CodecBinario).
    explicit TVisual(TCodecInstantaneo* codec = nullptr);
    ~TVisual();
    TVisual(const TVisual&) = delete;
    TVisual& operator=(const TVisual&) = delete;

    TModelo* Modelo() const { return FModelo; }
    void SetModelo(TModelo* m);
    const std::vector<TModelo*>& Modelos() const { return FModelos; }
    TMemoria* Memoria() const { return FMemoria.get(); }
    TWriterMsg* Writer = nullptr;
    IRolagem* Rolagem = nullptr;

    // Creates a model and activates it; with a file name (and `novo` false) the file is opened into it, and
    // when that fails the model is closed again and the result is null.
    TModelo* gera(const QString& arq = QString(), bool novo = true);
    // Opens a file into a model by its extension; `onErroNome` is the name the model takes back on failure.
    bool LoadFromFile(const QString& arq, const QString& onErroNome, TModelo* oModelo);
    bool CarregueXML(const QString& arq, const QString& onErroNome, TModelo* oModelo);
    bool CarregueBinario(const QString& arq, const QString& onErroNome, TModelo* oModelo);
    bool Fecha();
    TModelo* SelecioneModelo(int index);
    void GetModelos(TGeralList& lista) const;
    QStringList GetModelos() const;
    int QtdModeloNaoSalvo() const;
    bool JaEstaAberto(const QString& arq) const;
    bool ModeloFindByArq(const QString& arqMaiusculo) const;
    QString GeraNomeModelo(TTipoDeModelo tipo) const { return qx::GeraNomeModelo(tipo, this); }
    // Keys reach the active model's keyboard handling first.
    void ProcesseTecla(TEventoTecla& e);

    // Handlers copied onto every model created from now on.
    TBaseEvent OnSelected;
    TBaseEvent onBaseMouseMove;
    TBaseErro OnErro;
    std::function<void()> ModeloMudou;
    TModeloOnLoadProgress OnLoadProgress;
    TModeloOnQuestion OnModeloQuestion;
    // Models created while false get no undo history (the headless tools never undo).
    bool Historico = true;
    // Model XML files read whole by the general reader, never in parts: the plain way, the reference the
    // reading in parts is checked against (tests).
    bool TodoDeUmaVez = false;

private:
    std::vector<TModelo*> FModelos;
    std::vector<std::unique_ptr<TModelo>> FDonos;
    TModelo* FModelo = nullptr;
    std::unique_ptr<TMemoria> FMemoria;
};

namespace qx {
// Whether a file is opened and saved as XML (its upper-cased extension is ".XML").
bool EhArquivoXML(const QString& arq);
// Name for a new model of a type: the type's prefix, "_" and the first number no open model uses.
QString GeraNomeModelo(TTipoDeModelo tipo, const TVisual* visual);
} // namespace qx
