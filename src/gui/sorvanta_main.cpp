// The process entry of the program. "--version" and "--help" are answered here, before wx
// starts GTK, so that they need no display and open no window; any other first argument is
// the recording to open (MyApp).
#include "gui/MyApp.h"
#include "gui/NonUtf8Arguments.h"
#include "gui/frame/MyFrame.h"

#include <cstdio>
#include <cstring>

wxIMPLEMENT_APP_NO_MAIN(MyApp);

namespace {

void printHelp() {
    std::printf("使い方: sorvanta [ファイル]\n"
                "英語の聴き取りと書き取りの練習をします。\n"
                "ファイル (WAV または MP3) を指定すると、その日のフレーズの代わりに開きます。\n"
                "\n"
                "  --help     この説明を表示して終了します。\n"
                "  --version  バージョンを表示して終了します。\n"
                "\n"
                "データの保存先: $XDG_DATA_HOME/sorvanta (既定は ~/.local/share/sorvanta)。\n"
                "プログラムのフォルダに portable というファイルがあれば、そのフォルダです。\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("sorvanta %s\n", SORVANTA_VERSION);
        return 0;
    }
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printHelp();
        return 0;
    }
    SetAsideNonUtf8Arguments(argc, argv); // wx would drop them
    return wxEntry(argc, argv);
}
