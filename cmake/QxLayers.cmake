# The layers of the program, bottom up. A source may include the headers of its own layer and of the layers
# below it, never of a layer above; tests/layers (cmake/QxLayerCheck.cmake) reads every #include and fails on
# an upward one. Keep the README's "Where things live" in step with this list.
#
#   base          the XML node tree and its Latin-1 writer, the atomic file writer, the operation log, the text
#                 helpers, the canvas, the lightweight-control surface with its spatial grid and handle index,
#                 the fonts, the conversion template
#   diagram       the diagram objects (diagram/ except the base files)
#   model         the model container, the logical objects, the files, the undo history, the workspace (model/)
#   conversion    the conceptual-to-logical conversion and the DDL generator (conversion/)
#   application   the headless parts of the shell and of the output (shell/, output/)
#   widgets       every */ui/ folder
#   executables   app/ and bench/
set(QX_LAYERS base diagram model conversion application widgets executables)

# The base layer's files, wherever their subsystem keeps them.
set(QX_LAYER_BASE
    model/uXml.h model/uXml.cpp model/uXmlAnalisador.h model/uXmlAnalisador.cpp
    model/uArquivo.h model/uArquivo.cpp
    shell/WriterMsg.h shell/WriterMsg.cpp
    shell/uAux.h shell/uAux.cpp
    diagram/canvas.h diagram/canvas.cpp
    diagram/controle.h diagram/controle.cpp diagram/grade.h diagram/grade.cpp diagram/handles.h
    diagram/fontes.h diagram/fontes.cpp diagram/nucleo.cpp
    conversion/uTemplate.h conversion/uTemplate.cpp)

# Every other file takes the layer of its folder (the first pattern that matches its path).
set(QX_LAYER_FOLDERS
    "^[a-z]+/ui/" widgets
    "^diagram/" diagram
    "^model/" model
    "^conversion/" conversion
    "^shell/" application
    "^output/" application
    "^app/" executables
    "^bench/" executables)

# Upward includes allowed for now, each "source -> header" with its reason.
set(QX_LAYER_EXCEPTIONS)
