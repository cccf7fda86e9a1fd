// The model's XML file: the skeleton (declaration, stylesheet line, root MER, Informacoes and the fixed
// sections), the objects written by the writer of each kind (qx::GeraXML, uXmlEscrita*.cpp), and saving.

#include "model/uXmlModelo.h"

#include "conversion/uTemplate.h"
#include "diagram/cardinalidade.h"
#include "diagram/fontes.h"
#include "diagram/ligacao.h"
#include "model/mer.h"
#include "model/uBinario.h"
#include "model/uVisual.h"
#include "model/uXml.h"

namespace qx {

// A null `pai` counts as an absent child, so a caller can pass the result of a failed lookup
// straight on; the readers below do the same.
QString LeiaValor(const TXmlNo* pai, const QString& nome) {
    const TXmlNo* no = pai ? pai->Filho(nome) : nullptr;
    return no ? no->Atributo(QStringLiteral("Valor")) : QString();
}

bool LeiaValorInteiro(const TXmlNo* pai, const QString& nome, int& valor) {
    const TXmlNo* no = pai ? pai->Filho(nome) : nullptr;
    if (!no) return false;
    // The number goes into `v` first because toInt returns 0 on failure, which would overwrite the
    // caller's default. " 12 " is trimmed and gives 12; "12a" or an empty text leaves `valor` as
    // it was and returns false.
    bool ok = false;
    const int v = no->Atributo(QStringLiteral("Valor")).trimmed().toInt(&ok);
    if (ok) valor = v;
    return ok;
}

bool LeiaValorLogico(const TXmlNo* pai, const QString& nome, bool& valor) {
    const TXmlNo* no = pai ? pai->Filho(nome) : nullptr;
    return no && LeiaLogico(no->Atributo(QStringLiteral("Valor")), valor);
}

QString LeiaTexto(const TXmlNo* pai, const QString& nome) {
    const TXmlNo* no = pai ? pai->Filho(nome) : nullptr;
    return no ? no->Texto() : QString();
}

// Each style is one flag ORed into the set, so a bold italic font gives fsBold | fsItalic and a
// plain one gives 0.
TFontStyles EstiloDe(const QFont& fonte) {
    TFontStyles s = 0;
    if (fonte.bold()) s |= fsBold;
    if (fonte.italic()) s |= fsItalic;
    if (fonte.underline()) s |= fsUnderline;
    if (fonte.strikeOut()) s |= fsStrikeOut;
    return s;
}

QFont FonteDoModelo() {
    return FonteNegrito();
}

void GeraXMLLigacao(const TLigacao* ligacao, TXmlNo* pai) {
    TXmlNo* e = pai->NovoFilho(QStringLiteral("Ligacao"));
    // Ends are stored by OID, and 0 stands for a link with no Ponta; Card_id below uses 0 the same
    // way when there is no cardinality object.
    e->SetAtributo(QStringLiteral("Destino_ID"), QString::number(ligacao->Ponta ? ligacao->Ponta->OID() : 0));
    TCardinalidade* card = ligacao->Card();
    TXmlNo* mostra = e->NovoFilho(QStringLiteral("MostraCardinalidade"));
    mostra->SetAtributo(QStringLiteral("Valor"), TextoLogico(ligacao->MostraCardinalidade()));
    mostra->SetAtributo(QStringLiteral("Card_id"), QString::number(card ? card->OID() : 0));
    TXmlNo* cardinalidades = e->NovoFilho(QStringLiteral("Cardinalidades"));
    cardinalidades->SetAtributo(QStringLiteral("Cardinalidade"),
                                QString::number(qx::Numero(ligacao->Cardinalidade())));
    // The cardinality object gets its own element only while it is shown. The number in the
    // attribute above is written either way, so hiding the label does not lose the value.
    if (card && ligacao->MostraCardinalidade()) GeraXML(*card, cardinalidades);
    EscrevaValor(e, QStringLiteral("Orientacao"), ligacao->Orientacao());
    EscrevaLogico(e, QStringLiteral("Fraca"), ligacao->Fraca());
}

} // namespace qx

namespace qx {

// The numbers follow the order in which PrepareXML creates the sections, so the two must change
// together: TTexto is 4 in a conceptual model but 3 in a logical one. Class names are compared
// exactly, so a class reporting another name gets 0, as does every object of any other model type.
int SecaoDoObjeto(const TBase* objeto, TTipoDeModelo tipoDeModelo) {
    const QString classe = objeto->ClassName();
    if (tipoDeModelo == TTipoDeModelo::Conceitual) {
        if (classe == QLatin1String("TEntidade")) return 1;
        if (classe == QLatin1String("TRelacao")) return 2;
        if (classe == QLatin1String("TEntidadeAssoss")) return 3;
        if (classe == QLatin1String("TTexto")) return 4;
    } else if (tipoDeModelo == TTipoDeModelo::Logico) {
        if (classe == QLatin1String("TTabela")) return 1;
        if (classe == QLatin1String("TLigaTabela")) return 2;
        if (classe == QLatin1String("TTexto")) return 3;
    }
    return 0;
}

} // namespace qx

TXmlNo* TModelo::PrepareXML(TXmlDocumento& doc) {
    doc.Limpe();
    doc.SetFolhaDeEstilo(QString());
    // Only what lies between the markers is kept: `<?xml-stylesheet type="text/xsl"
    // href="a.xsl"?>` becomes `type="text/xsl" href="a.xsl"`.
    if (FJa_XSL.contains(QLatin1String("<?xml-stylesheet"))) {
        QString dados = FJa_XSL.trimmed();
        dados.remove(0, QStringLiteral("<?xml-stylesheet").size());
        if (dados.endsWith(QLatin1String("?>"))) dados.chop(2);
        doc.SetFolhaDeEstilo(dados.trimmed());
    }
    TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("MER"));
    // Informacoes must come before the sections, since MonteXML finds those by position under the
    // root; another child added ahead of them would shift every object into the wrong section.
    TXmlNo* info = raiz->NovoFilho(QStringLiteral("Informacoes"));
    TXmlNo* posicao = info->NovoFilho(QStringLiteral("Posicao"));
    posicao->SetAtributo(QStringLiteral("Left"), QString::number(FScrollPos.x()));
    posicao->SetAtributo(QStringLiteral("Top"), QString::number(FScrollPos.y()));
    qx::EscrevaValor(info, QStringLiteral("TotalItens"), FQtdObjetos - 1);
    qx::EscrevaValor(info, QStringLiteral("Tipo"), GetStrTipoDeModelo(FTipoDeModelo));
    qx::EscrevaValor(info, QStringLiteral("Versao"), qx::VersaoDosArquivos());
    qx::EscrevaValor(info, QStringLiteral("Autor"), FAutor);
    qx::EscrevaValor(info, QStringLiteral("Observacao"), FObservacao);
    TXmlNo* modelo = info->NovoFilho(QStringLiteral("Template"));
    const QStringList secoes = FTipoDeModelo == TTipoDeModelo::Logico
                                   ? QStringList{"Tabelas", "LigacaoEntreTabelas", "Texto"}
                                   : QStringList{"Entidades", "Relacoes", "EntAssoss", "Texto"};
    // Sections are created even when they will stay empty, which keeps the positions fixed.
    for (const QString& secao : secoes)
        raiz->NovoFilho(secao);
    // During a copy the Template element stays empty. A template that fails to save is only
    // logged, and the rest of the document is still produced.
    if (!Copiando && !FTemplate->SalveToXML(modelo))
        GeraLog(QStringLiteral("Template de conversão não foi salva no arquivo de modelo!"), true, false);
    return raiz;
}

bool TModelo::MonteXML(TXmlDocumento& doc) {
    TXmlNo* raiz = PrepareXML(doc);
    for (TBase* objeto : Objetos()) {
        const int secao = qx::SecaoDoObjeto(objeto, FTipoDeModelo);
        // Objects of section 0 are left out without a message; the others keep the order of
        // Objetos() within their section.
        if (secao > 0) qx::GeraXML(*objeto, raiz->FilhoN(secao));
    }
    return true;
}

bool TModelo::Salvar() {
    if (FArquivo.isEmpty()) {
        Erro(nullptr, QStringLiteral("Informe o nome do arquivo!"), 0);
        return false;
    }
    return Salvar(FArquivo);
}

bool TModelo::Salvar(const QString& arq) {
    Colando = false;
    // Must be cleared before MonteXML, because PrepareXML leaves the conversion template out while
    // Copiando is set.
    Copiando = false;
    GeraLog(QStringLiteral("Salvado esquema %1 em \"%2\"...").arg(FNome, arq), false, true);
    const QString falha =
        QStringLiteral("Erro ao salvar o arquivo. Processo finalizado!\rArquivo:\"%1\"").arg(arq);
    // The file name picks the format. The binary writer's result is returned directly, so the
    // state updates at the end of this method do not run here for it.
    if (!qx::EhArquivoXML(arq)) return qx::SalveModeloBinario(*this, arq, falha);
    TXmlDocumento doc;
    if (!MonteXML(doc)) {
        Erro(nullptr, QStringLiteral("Erro ao gerar o arquivo XML!"), 0);
        return false;
    }
    QStringList avisos;
    QString erro;
    // A failure returns before any state below changes, so the model keeps its modified mark, file
    // name and version.
    if (!doc.Salve(arq, &avisos, &erro)) {
        Erro(nullptr, falha + QLatin1Char('\r') + erro, 0);
        return false;
    }
    for (const QString& aviso : std::as_const(avisos))
        GeraLog(aviso, true, false);
    SetMudou(false);
    FNovo = false;
    FVersao = qx::VersaoDosArquivos();
    SetArquivo(arq);
    GeraLog(QStringLiteral("Esquema salvo em %1").arg(arq), false, true);
    // Called last, so that the listener, if one is set, finds the model already marked as saved.
    if (ModeloMudou) ModeloMudou();
    return true;
}
