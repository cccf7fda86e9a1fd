/*
 * Supplies the built-in help: the default quick-help list, compiled in as text, and the HTML pages
 * kept in the program's resources. A browser needs a real file, so a page is copied from the
 * resources into a temporary folder and the path of the copy is returned. The folder is made at
 * the first page that needs it, shared by the later ones, and removed together with its files when
 * the owning object goes or Apague is called. The object must therefore outlive any use of the
 * paths it returned.
 */
#include "shell/uAjuda.h"

#include "model/uArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The default quick-help list, line by line: the header, then each code line followed by its value.
constexpr const char* AjudaRapida[] = {
    "##",
    "## Ondrel",
    "## Ajuda rápida do sistema.",
    "## ",
    "[NOME MODELO]",
    "[NOME]",
    "Descrição/identificação do objeto.",
    "[TEXTO TEXTO]",
    "[PAPEL]",
    "Descrição do papel da cardinalidade (descrição/observação).",
    "[ALINHAMENTOLT]",
    "Reposiciona o controle quanto a posição no modelo (esquerda ou direita).",
    "[ALINHAMENTOWH]",
    "Reposiciona o controle quanto a altura ou largura.",
    "[OBS]",
    "Algo importante a ser anotado para posterior observação.",
    "[ID]",
    "Identificador único do objeto no modelo.",
    "[Auto Relacionado]",
    "A entidade está auto relacionada",
    "[Especializada]",
    "A entidade está especializada",
    "[Ent. Ass. Relação: Nome]",
    "Nome do relacionamento contido na entidade associativa",
    "[Ent. Ass. Relação: Dicionario]",
    "Dicionário de dados do relacionamento contido na entidade associativa",
    "[Ent. Ass. Relação: Observacao]",
    "Algo importante a ser anotado para posterior observação sobre o relacionamento contido na entidade "
    "associativa",
    "[Card. Fixar posição]",
    "Fixar posição: Se fixada, a cardinalidade não se moverá ao mover-se a entidade ou relacionamento ao "
    "qual ela esteja vinculada.",
    "[Card. Posição da Linha]",
    "Alinhamento da fixação da cardinalidade",
    "[Card. Tamanho aut.]",
    "Controle do tamanho do desenho da cardinalidade",
    "[Entidade fraca]",
    "Tipo de entidade",
    "[Cardinalidade]",
    "[Atrib. tamanho aut.]",
    "Controle do tamanho do desenho do atributo",
    "[Atrib. Desvio]",
    "Desvia o encaixe da ligação do atributo ao relacionamento (desvio em pontos)",
    "[Posicionamento]",
    "Alinhamento da fixação do atributo",
    "[Identificador]",
    "O atributo pode ser identificador, Opcional, composto e/ou multivalorado",
    "[Opcional]",
    "O atributo pode ser identificador, Opcional, composto e/ou multivalorado",
    "[Composto]",
    "O atributo pode ser identificador, Opcional, composto e/ou multivalorado",
    "[Multivalorado]",
    "O atributo pode ser identificador, Opcional, composto e/ou multivalorado",
    "[Card. Mínima]",
    "Cardinalidade mínima do atributo.",
    "Ex: (1, n), neste caso o \"1\"",
    "[Card. Máxima]",
    "Cardinalidade máxima do atributo.",
    "Ex: (1, n), neste caso o \"n\"",
    "[TipoDoValor]",
    "Tipo do atributo, podendo ser por exemplo: Texto(n), Número(n), boleano e etc. (ou qualquer outro "
    "definido pelo usuário)",
    "[Exclusiva]",
    "Especialização exclusiva (onde A é B \"ou\" C) não exclusiva (A pode ser B e/ou C)",
    "[Esp. Parcial]",
    "Especialização parcial",
    "[Chave Primária]",
    "[Chave Estrangeira]",
    "[Tipo]",
    "Tipo de dado no modelo",
    "[TabOrigem]",
    "Integridade referencial: Tabela de origem do campo chave estrangeira.",
    "[CampoOrigem]",
    "Integridade referencial: Campo de origem da chave estrangeira.",
    "[Posição (Índice)]",
    "Ordenamento do campo dentro a tabela",
    "[Cor]",
    "[Qtd. Campos]",
    "[Texto TamAuto]",
    "[Texto Cor]",
    "[Moldura]",
    "Forma de desenho da moldura do texto.",
    "[Alin. Texto]",
    "[RPOSISETA]",
    "Posiciona uma seta ao lado do relacionamento para enfatizar a melhor direção de leitura do diagrama",
    "[TBComplemento]",
    "Mineumônico de um complemento que, no futuro, poderá ser convertido em DDL para a futura tabela.",
    "[CPComplemento]",
    "Mineumônico de um complemento que, no futuro, poderá ser convertido em DDL para o futuro campo.",
    "[TBChaves]",
    "Chave(s) primária da tabela (nesta ordem).",
    "[OnUpdate]",
    "DDL ansi 2003: em caso de update na tabela pai, o que deverá acontecer.",
    "[OnDelete]",
    "DDL ansi 2003: em caso de exclusão na tabela pai, o que deverá acontecer.",
    "[TBcOrdem]",
    "Ordem de conversão da tabela para o modelo físico.",
    "[QtdeMultivalorado]",
    "QtdeMultivalorado.",
};

} // namespace

namespace qx {

// Each array entry becomes one line, decoded from UTF-8 so that the accents survive. Neighbouring
// literals with no comma between them are a single entry, so a comma lost in the array would
// silently join two lines. The lines come back separately, while TConfigura::Ajuda holds a single
// text with CR LF between them.
QStringList AjudaRapidaPadrao() {
    QStringList linhas;
    for (const char* linha : AjudaRapida)
        linhas << QString::fromUtf8(linha);
    return linhas;
}

QString TextoDaPaginaDeAjuda(int topico) {
    // Topics are checked before the name is built, so only ajuda1.htm and ajuda2.htm are ever
    // looked up.
    if (topico != 1 && topico != 2) return QString();
    QFile pagina(QStringLiteral(":/ajuda/ajuda%1.htm").arg(topico));
    // A resource that cannot be opened gives the same empty text as an unknown topic, and Escreva
    // reports both as a page that does not exist.
    if (!pagina.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(pagina.readAll());
}

} // namespace qx

// The constructor and destructor are defined here, not in the header, because the header only
// declares QTemporaryDir and unique_ptr needs the complete type to delete it.
TPaginasDeAjuda::TPaginasDeAjuda() = default;

TPaginasDeAjuda::~TPaginasDeAjuda() {
    Apague();
}

QString TPaginasDeAjuda::Escreva(int topico, QString* erro) {
    // The text is fetched before anything is created, so a bad topic leaves no empty folder
    // behind.
    const QString texto = qx::TextoDaPaginaDeAjuda(topico);
    if (texto.isEmpty()) {
        if (erro) *erro = QStringLiteral("Página de ajuda %1 inexistente").arg(topico);
        return QString();
    }
    // A folder of our own (mode 0700), so no other user can swap the file the browser opens.
    if (!FPasta) {
        // QTemporaryDir replaces the XXXXXX with random characters, so each run gets a folder of
        // its own.
        FPasta =
            std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("quadrix-ajuda-XXXXXX")));
        if (!FPasta->isValid()) {
            // The message has to be read before the reset below destroys the object holding it.
            // With FPasta null again, the next call tries anew to make the folder.
            if (erro) *erro = FPasta->errorString();
            FPasta.reset();
            return QString();
        }
    }
    // The name depends only on the topic, so asking twice for topic 1 gives the same path and
    // rewrites the same file.
    const QString arquivo = FPasta->filePath(QStringLiteral("ajuda%1.htm").arg(topico));
    // The pages declare ISO-8859-1 and write every accented letter as an entity.
    if (!qx::GraveArquivo(arquivo, texto.toLatin1(), erro)) return QString();
    // A file is listed only after it was written, and a page written again is not listed a second
    // time.
    if (!FArquivos.contains(arquivo)) FArquivos << arquivo;
    return arquivo;
}

void TPaginasDeAjuda::Apague() {
    // as_const keeps the loop from detaching the shared list, which would copy it for nothing.
    for (const QString& arquivo : std::as_const(FArquivos))
        QFile::remove(arquivo);
    FArquivos.clear();
    // Destroying the QTemporaryDir removes the folder itself. As FPasta is null afterwards, a
    // later Escreva makes a new folder, with a different path, and calling Apague twice does no
    // harm.
    FPasta.reset();
}
