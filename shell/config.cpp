/*
 * Moves the application settings between a TConfigura object and its XML file. Reading parses the
 * file, then fills a copy of the settings through a reader that remembers the first failure, and
 * the copy replaces the object only when all of it was good. Writing builds a new document with
 * the same element names, so a change to a name or to the numbering must be made on both sides.
 * The data type names form a numbered list of their own, read and written along with the rest.
 */
#include "shell/config.h"

#include "model/uXml.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The element names of numbered entries: the prefix and the number in plain decimal ("Tipo09", "Tipo010").
QString Numerado(const char* prefixo, int n) {
    return QLatin1String(prefixo) + QString::number(n);
}

// Reads required elements and values; the first one missing or bad clears Ok, and everything after it
// reads as empty.
struct TLeitor {
    bool Ok = true;

    const TXmlNo* Filho(const TXmlNo* pai, const QString& nome) {
        // Once Ok is false the parent is no longer touched, so calls can be nested and chained
        // without a check after each one; a null parent counts as a failure too.
        const TXmlNo* no = Ok && pai ? pai->Filho(nome) : nullptr;
        if (!no) Ok = false;
        return no;
    }
    QString Valor(const TXmlNo* no) {
        // Only a missing attribute is a failure; a Valor that is present but empty is accepted, as
        // a free recent-document place needs.
        if (!Ok || !no || !no->TemAtributo(QStringLiteral("Valor"))) {
            Ok = false;
            return QString();
        }
        return no->Atributo(QStringLiteral("Valor"));
    }
    bool Flag(const TXmlNo* no) {
        bool v = false;
        const QString texto = Valor(no);
        if (Ok && !qx::LeiaLogico(texto, v)) Ok = false;
        return v;
    }
    int Minutos(const TXmlNo* no) {
        bool numero = false;
        const QString texto = Valor(no);
        const qlonglong v = texto.trimmed().toLongLong(&numero);
        if (Ok && (!numero || v < 0)) Ok = false;
        // Text that is no number, or a negative one, fails the whole reading, while a number that
        // is too large is only cut: 50000 becomes 35791. The cut is made on 64 bits, before the
        // cast to int could lose digits.
        return Ok ? static_cast<int>(std::min<qlonglong>(v, TConfigura::TempoMaximo)) : 0;
    }
};

void Escreva(TXmlNo& pai, const QString& nome, const QString& valor) {
    pai.NovoFilho(nome)->SetAtributo(QStringLiteral("Valor"), valor);
}

QString TextoDaFlag(bool v) {
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

TXmlNo& FilhoOuNovo(TXmlNo& pai, const QString& nome) {
    TXmlNo* no = pai.Filho(nome);
    return no ? *no : *pai.NovoFilho(nome);
}

} // namespace

// ------------------------------------------------------------------------------------------ TTiposDados

void TTiposDados::SetLista(const QStringList& tipos) {
    FListaTipos = tipos;
    // FCarregado follows the list, so Clear, which passes an empty list, also resets it.
    FCarregado = !tipos.isEmpty();
}

bool TTiposDados::Carregar(const TXmlNo& configuracao) {
    const TXmlNo* tipos = configuracao.Filho(QStringLiteral("Tipos"));
    if (!tipos) return false;
    for (int n = 1;; ++n) {
        const TXmlNo* tipo = tipos->Filho(Numerado("Tipo0", n));
        // The first gap in the numbering ends the list: with Tipo01, Tipo02 and Tipo04, two names
        // are read. An empty "Tipos" element is valid and gives none.
        if (!tipo) break;
        // The names already appended stay in the list on this failure; LoadFromXML drops them with
        // its copy.
        if (!tipo->TemAtributo(QStringLiteral("Valor"))) return false;
        FListaTipos.append(tipo->Atributo(QStringLiteral("Valor")));
        FCarregado = true;
    }
    return true;
}

// ------------------------------------------------------------------------------------------- TConfigura

bool TConfigura::LoadFromXML(const TXmlNo& raiz) {
    // Read into a copy, kept only when everything was there.
    TConfigura lido = *this;
    // Carregar appends, so the names copied from the current settings must go first or they would
    // be listed twice.
    lido.TiposDados.Clear();
    TLeitor l;
    const TXmlNo* configuracao = l.Filho(&raiz, QStringLiteral("CONFIGURACAO"));
    const TXmlNo* arquivos = l.Filho(configuracao, QStringLiteral("Arquivos"));
    // Testing l.Ok here also protects `arquivos`, which is null once a required element was
    // missing.
    for (int i = 0; i < QtdRecentes && l.Ok; ++i) {
        const TXmlNo* arq = arquivos->Filho(Numerado("Arq0", i + 1));
        // A missing ArqNN element just leaves its place empty, but one without a Valor makes the
        // whole reading fail.
        lido.Arq[size_t(i)] = arq ? l.Valor(arq) : QString();
    }
    const TXmlNo* cfg = l.Filho(configuracao, QStringLiteral("Configuracoes"));
    lido.dirLogico = l.Valor(l.Filho(cfg, QStringLiteral("dirLogico")));
    lido.dirConceitual = l.Valor(l.Filho(cfg, QStringLiteral("dirConceitual")));
    lido.dirFisico = l.Valor(l.Filho(cfg, QStringLiteral("dirFisico")));
    lido.showLHint = l.Flag(l.Filho(cfg, QStringLiteral("showLHint")));
    lido.Tempo = l.Minutos(l.Filho(cfg, QStringLiteral("Tempo")));
    // This element is optional: without it the copy keeps the value the object had before. The
    // test of l.Ok comes first because cfg may be null after a failure.
    if (const TXmlNo* log = l.Ok ? cfg->Filho(QStringLiteral("ExibirLog")) : nullptr)
        lido.ExibirLog = l.Flag(log);
    if (l.Ok && !lido.TiposDados.Carregar(*configuracao)) l.Ok = false;
    if (l.Ok) {
        *this = lido;
    } else {
        // dirFisico, showLHint and ExibirLog are not reset here and keep the values they had
        // before the call.
        Arq.fill(QString());
        dirLogico = appDir;
        dirConceitual = appDir;
        Tempo = 5;
        TiposDados.Clear();
    }
    // This must come after the copy was assigned, since the copy carries the old Ajuda and would
    // overwrite the new one. A missing element leaves Ajuda unchanged and does not affect the
    // result.
    if (const TXmlNo* ajuda = raiz.Filho(QStringLiteral("AJUDA"))) {
        if (const TXmlNo* flash = ajuda->Filho(QStringLiteral("Flash"))) Ajuda = flash->Texto();
    }
    return l.Ok;
}

void TConfigura::SaveToXml(TXmlNo& raiz) const {
    TXmlNo& configuracao = FilhoOuNovo(raiz, QStringLiteral("CONFIGURACAO"));
    TXmlNo& ajuda = FilhoOuNovo(raiz, QStringLiteral("AJUDA"));
    // The elements below the two sections are added without looking for existing ones, so the root
    // passed in should not hold them yet; GraveConfiguracao starts from a new document.
    TXmlNo* cfg = configuracao.NovoFilho(QStringLiteral("Configuracoes"));
    Escreva(*cfg, QStringLiteral("dirLogico"), dirLogico);
    Escreva(*cfg, QStringLiteral("dirConceitual"), dirConceitual);
    Escreva(*cfg, QStringLiteral("dirFisico"), dirFisico);
    Escreva(*cfg, QStringLiteral("showLHint"), TextoDaFlag(showLHint));
    Escreva(*cfg, QStringLiteral("Tempo"), QString::number(Tempo));
    Escreva(*cfg, QStringLiteral("ExibirLog"), TextoDaFlag(ExibirLog));
    TXmlNo* arquivos = configuracao.NovoFilho(QStringLiteral("Arquivos"));
    // All the places are written, free ones with an empty value, so the position of each document
    // is kept.
    for (int i = 0; i < QtdRecentes; ++i)
        Escreva(*arquivos, Numerado("Arq0", i + 1), Arq[size_t(i)]);
    TXmlNo* tipos = configuracao.NovoFilho(QStringLiteral("Tipos"));
    for (int i = 0; i < TiposDados.Total(); ++i)
        Escreva(*tipos, Numerado("Tipo0", i + 1), TiposDados.FGetTipo(i));
    ajuda.NovoFilho(QStringLiteral("Flash"))->SetTexto(Ajuda);
}

void TConfigura::LembreArquivo(const QString& arq) {
    if (arq.isEmpty()) return;
    QStringList lista;
    lista << arq;
    // With a, b, c, d, e stored, remembering c gives c, a, b, d, e, and remembering f gives f, a,
    // b, c, d, dropping e. Paths are compared exactly, case included. Arq is changed only after
    // this loop, so `arq` may refer to one of its own entries.
    for (const QString& a : Arq) {
        if (!a.isEmpty() && a != arq) lista << a;
    }
    for (int i = 0; i < QtdRecentes; ++i)
        Arq[size_t(i)] = i < lista.size() ? lista.at(i) : QString();
}

// ------------------------------------------------------------------------------------------------ files

namespace qx {

TLeituraConf LeiaConfiguracao(TConfigura& conf, QString* detalhe) {
    if (!QFileInfo::exists(conf.cfgFile)) return TLeituraConf::SemArquivo;
    TXmlDocumento doc;
    TXmlErro erro;
    // A document without a root element counts as invalid too, since LoadFromXML needs one to read
    // from. Up to this point conf has not been changed.
    if (!doc.LeiaArquivo(conf.cfgFile, &erro) || !doc.Raiz()) {
        if (detalhe) *detalhe = erro.Texto();
        return TLeituraConf::ArquivoInvalido;
    }
    return conf.LoadFromXML(*doc.Raiz()) ? TLeituraConf::Lida : TLeituraConf::ConfiguracoesInvalidas;
}

bool GraveConfiguracao(const TConfigura& conf, QString* erro) {
    TXmlDocumento doc;
    TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("APP"));
    // Both sections are made here, so SaveToXml finds them and fills them in this order.
    raiz->NovoFilho(QStringLiteral("CONFIGURACAO"));
    raiz->NovoFilho(QStringLiteral("AJUDA"));
    conf.SaveToXml(*raiz);
    return doc.Salve(conf.cfgFile, nullptr, erro);
}

QStringList TiposDadosIniciais() {
    // The order matters, as SaveToXml numbers the names by position: if this list is set, INTEGER
    // is saved as Tipo01 and CLOB as Tipo018.
    return {QStringLiteral("INTEGER"),
            QStringLiteral("SMALLINT"),
            QStringLiteral("BIGINT"),
            QStringLiteral("NUMERIC( )"),
            QStringLiteral("DECIMAL( )"),
            QStringLiteral("REAL"),
            QStringLiteral("DOUBLE PRECISION"),
            QStringLiteral("FLOAT"),
            QStringLiteral("VARCHAR( )"),
            QStringLiteral("CHAR( )"),
            QStringLiteral("TEXT"),
            QStringLiteral("DATE"),
            QStringLiteral("TIME"),
            QStringLiteral("TIMESTAMP"),
            QStringLiteral("INTERVAL"),
            QStringLiteral("BOOLEAN"),
            QStringLiteral("BLOB"),
            QStringLiteral("CLOB")};
}

} // namespace qx
