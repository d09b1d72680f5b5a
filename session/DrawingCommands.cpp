// Commands of the drawing layer for zorel-cli and the window, and the north
// arrow file the program writes into its data directory.
#include "drawing/DrawingDump.h"
#include "drawing/NorthArrow.h"
#include "drawing/render/DrawingExport.h"
#include "session/Commands.h"
#include "session/Session.h"

#include <iostream>

namespace zorel::session {

namespace {

// render IN OUT: a drawing file to PDF, SVG, PNG or another drawing file,
// chosen by the extension of OUT.
CmdStatus renderCommand(const std::vector<std::string>& args) {
    drawing::DrawingEditorModel model;
    model.loadFromFile(args.at(0));
    drawing::render::GuiApplicationGuard gui;
    drawing::render::saveDrawingAs(model, args.at(1));
    return CmdStatus::Completed;
}

// dump IN: one line per object on standard output.
CmdStatus dumpCommand(const std::vector<std::string>& args) {
    drawing::DrawingEditorModel model;
    model.loadFromFile(args.at(0));
    std::cout << drawing::dumpDrawing(model) << std::flush;
    return CmdStatus::Completed;
}

} // namespace

void registerDrawingCommands() {
    registerDataFile("rosa.ug", [] { return drawing::northArrowFileBytes(); });

    CommandInfo render;
    render.name = "render";
    render.minArgs = 2;
    render.maxArgs = 2;
    render.usage = "render IN OUT";
    render.help = "draws the drawing file IN (.uch, .ug) into OUT: .pdf (page = sheet), .svg, "
                  ".png or .uch";
    render.runWithoutSession = renderCommand;
    registerCommand(std::move(render));

    CommandInfo dump;
    dump.name = "dump";
    dump.minArgs = 1;
    dump.maxArgs = 1;
    dump.usage = "dump IN";
    dump.help = "lists the objects of the drawing file IN: layer, name, kind, points (sheet mm), "
                "pen, text";
    dump.runWithoutSession = dumpCommand;
    registerCommand(std::move(dump));
}

} // namespace zorel::session
