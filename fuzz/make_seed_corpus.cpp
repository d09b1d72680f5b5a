// Writes the seed corpus of the drawing loader's fuzz target: our own files
// (empty drawing, every kind of object, the north arrow) and clipboard data.
#include "DrawingFixtures.h"
#include "drawing/NorthArrow.h"

#include <filesystem>
#include <fstream>
#include <iostream>

using namespace zorel::drawing;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_drawing_seeds DIR\n";
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    auto put = [&](const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    };
    DrawingEditorModel empty;
    put("empty.uch", empty.saveToBytes());
    DrawingEditorModel all;
    fixtures::fillEveryKind(all);
    put("every-kind.uch", all.saveToBytes());
    all.selectAll();
    put("every-kind.clip", all.copySelection());
    put("rosa.ug", northArrowFileBytes());
    return 0;
}
