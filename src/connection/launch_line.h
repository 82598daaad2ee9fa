#pragma once
// The launch line: the one argument with which the lobby starts the client. It is a run
// of "$"-ended fields: user name, ticket, server host and port, room title, proxy type,
// host, port, user and password, the caption switch, the lobby's and the own caption, the
// prop switch and parameter, then the site number and the lobby's base folder (read from
// the back). A line that does not end with "$" is a watching line: the text after the
// room title is the watched user id.
//
// The reader is pure: it returns the values, the room title for the Location label, or
// why it refused the line. The ticket and the proxy password never leave the result.

#include <QString>
#include <optional>

#include "state/shared.h"

namespace connection {

struct LaunchResult {
    enum class Kind { Empty, Bad, Ok };
    Kind kind = Kind::Empty;
    // For Bad: the number of the failing field (1-15, 16 for the site number, 17 for too
    // few fields, 18 for the watched user id). Never the field's text.
    int badField = 0;

    state::LaunchValues values;
    // The watched user id (watching lines only), as a number and as its decimal text.
    std::optional<double> watchUserId;
    QString watchUserIdText;
    // The room title for the Location label, when the line has field 5.
    std::optional<QString> roomTitle;

    // The Location label's point size: 12 at the design size, 10 when scaleX < 1, and 2
    // less when the title is longer than 10 characters.
    int locationFontSize(double scaleX) const;

    // Why the client cannot start with this line (Empty or Bad), in words: the failing
    // field by number and name, never its text.
    QString refusal() const;
};

// Reads a launch line. Only blanks are trimmed from its ends.
LaunchResult ReadLaunchLine(const QString& line);

// Writes a successful result into the shared records: the launch values, the own account
// name (custom(0).name) and, on a watching line, the watched user id (Detail(0)).
void ApplyLaunch(const LaunchResult& result, state::Shared& shared);

// Takes the launch line from the process arguments and wipes them in place, so that the
// line (with its ticket and proxy password) no longer shows in the process list. The
// lobby passes one argument; several arguments are joined with single blanks. Call it
// before anything else reads argv (before the Qt application object exists).
QString TakeLaunchLine(int argc, char** argv);

}  // namespace connection
