#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QStackedWidget;
class QWidget;

// The entry dialog "Editor" of a conversion template: a field name alone (`TabCampo`), or an abstract text
// with its DDL translation (`TabOutros`). "Salvar" accepts, "Cancelar" rejects.
class TQxFmEdtTemplFisico : public QDialog {
public:
    explicit TQxFmEdtTemplFisico(QWidget* parent = nullptr);

    // Shows `TabCampo` (a field name) or `TabOutros`.
    void MostreCampo(bool campo);
    bool MostraCampo() const;

    // The name of the page shown: `edtCampo` or `edtCampo1`.
    QString Nome() const;
    void SetNome(const QString& nome);
    // The translation (`edtConvercao`).
    QString Traducao() const;
    void SetTraducao(const QString& traducao);

    QStackedWidget* Paginas = nullptr;
    QWidget* TabCampo = nullptr;
    QWidget* TabOutros = nullptr;
    QLineEdit* edtCampo = nullptr;
    QLineEdit* edtCampo1 = nullptr;
    QLineEdit* edtConvercao = nullptr;
};
