#pragma once
// What the voice clips say and who says them: voices.tsv (one voice of a player in one
// voice folder), clips.tsv (the fixed clips: a name's tail and its words) and the quick
// phrases of a chat.ini ([Phrase2] entry k is the clip "0020<k>").

#include <QString>
#include <vector>

namespace soundgen {

struct Voice {
    QString folder;   // the voice folder beside the music folder
    QString dialect;  // the player's voice codes, as the clip names carry them
    QString speaker;
    int sex = 0;
    int set = 0;
    QString synth;  // the speech synthesizer's voice

    // The start of the voice's clip names: "v", dialect, speaker, sex, voice set.
    QString prefix() const;
};

struct Clip {
    QString tail;  // the clip name's end before ".wav"
    QString text;  // what it says
};

// Each returns false and sets *error (with the file and line) for a malformed file.
bool readVoices(const QString& path, std::vector<Voice>* out, QString* error);
bool readClips(const QString& path, std::vector<Clip>* out, QString* error);
// Appends the clip of each phrase of [Phrase2].
bool readPhrases(const QString& chatIni, std::vector<Clip>* out, QString* error);

}  // namespace soundgen
