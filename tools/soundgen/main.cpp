// soundgen: makes the table client's sound set, the files it plays from the shared folder
// beside its program folder: music/ with the six effect sounds, synthesized, and one
// folder of voice clips per voices.tsv folder, spoken by the speech synthesizer. The
// build runs it; the same inputs give the same bytes.
//
//   soundgen --synth PROGRAM --voices voices.tsv --clips clips.tsv --phrases chat.ini OUTPUT
//
// A voice's clip for tail T is <folder>/v<dialect><speaker><sex><set>T.wav, saying the
// tail's words: the rows of clips.tsv, and "0020<k>" for phrase k of chat.ini's [Phrase2].
// The folders are made anew; nothing else in OUTPUT is touched but a scratch folder for
// the synthesizer's runs, removed at the end. Nothing is written outside OUTPUT.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "catalogue.h"
#include "effects.h"
#include "speech.h"

using namespace soundgen;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "soundgen: %s\n", qPrintable(message));
    return 1;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An empty folder at `path`, whatever was there.
bool freshFolder(const QString& path) {
    QDir d(path);
    return (!d.exists() || d.removeRecursively()) && QDir().mkpath(path);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QHash<QString, QString> options;
    QString output;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1String("--")) && i + 1 < args.size()) {
            options.insert(args[i].mid(2), args[i + 1]);
            ++i;
        }
        else if (output.isEmpty())
            output = args[i];
        else
            output.clear();
    }
    for (const char* key : {"synth", "voices", "clips", "phrases"})
        if (!options.contains(QLatin1String(key))) output.clear();
    if (output.isEmpty()) {
        std::fprintf(stderr,
                     "usage: soundgen --synth PROGRAM --voices voices.tsv --clips clips.tsv "
                     "--phrases chat.ini OUTPUT\n");
        return 2;
    }

    std::vector<Voice> voices;
    std::vector<Clip> clips;
    QString error;
    if (!readVoices(options.value("voices"), &voices, &error) || !readClips(options.value("clips"), &clips, &error) ||
        !readPhrases(options.value("phrases"), &clips, &error))
        return fail(error);
    if (voices.empty() || clips.empty()) return fail(QStringLiteral("no voices or no clips"));
    for (const Voice& v : voices)
        if (v.folder == QLatin1String("music")) return fail(QStringLiteral("music is the effects' folder"));

    const QDir out(output);
    if (!freshFolder(out.filePath(QStringLiteral("music")))) return fail(QStringLiteral("cannot make ") + output);
    for (const Effect& e : makeEffects())
        if (!writeFile(out.filePath(QStringLiteral("music/") + e.file), encodeWave(e.samples)))
            return fail(QStringLiteral("cannot write music/") + e.file);

    // One run per synthesizer voice, however many folders and codes it speaks for.
    std::map<QString, size_t> runOf;
    std::vector<SpeechRun> runs;
    QStringList texts;
    for (const Clip& c : clips) texts << c.text;
    for (const Voice& v : voices) {
        if (runOf.count(v.synth)) continue;
        runOf[v.synth] = runs.size();
        runs.push_back({v.synth, texts});
    }
    // The synthesizer's private home and runtime folders, removed at the end.
    QTemporaryDir scratch(out.filePath(QStringLiteral(".soundgen-XXXXXX")));
    if (!scratch.isValid()) return fail(QStringLiteral("cannot make a scratch folder in ") + output);
    std::vector<std::vector<Samples>> spoken;
    if (!speak(options.value("synth"), scratch.path(), runs, &spoken, &error)) return fail(error);

    std::map<QString, bool> made;  // the voice folders made anew
    for (const Voice& v : voices) {
        const QString folder = out.filePath(v.folder);
        if (!made[v.folder] && !freshFolder(folder)) return fail(QStringLiteral("cannot make ") + folder);
        made[v.folder] = true;
        const auto& said = spoken[runOf[v.synth]];
        for (size_t i = 0; i < clips.size(); ++i) {
            const QString name = v.prefix() + clips[i].tail + QStringLiteral(".wav");
            if (!writeFile(folder + QLatin1Char('/') + name, encodeWave(said[i])))
                return fail(QStringLiteral("cannot write ") + v.folder + QLatin1Char('/') + name);
        }
    }
    return 0;
}
