// The dispatch from a catalogue row's recipe to the function that draws it.

#include "draw.h"

#include "draw_recipes.h"

namespace artgen {

// Picks the recipe by an exact, case-sensitive match on r.kind. "button" and "tab" both go to
// drawButton, which tells them apart by reading kind itself. Any kind that matches none of these
// names goes on to the table-window recipes.
Drawn draw(const Row& r, QString* error) {
    const QString& k = r.kind;
    Drawn d;
    if (k == QLatin1String("tile")) d = drawTile(r);
    else if (k == QLatin1String("button") || k == QLatin1String("tab")) d = drawButton(r);
    else if (k == QLatin1String("panel")) d = drawPanel(r);
    else if (k == QLatin1String("opbutton")) d = drawOpButton(r);
    else if (k == QLatin1String("icon")) d = drawIcon(r);
    else if (k == QLatin1String("compass")) d = drawCompass(r);
    else if (k == QLatin1String("dice")) d = drawDice(r);
    else if (k == QLatin1String("roll")) d = drawRoll(r);
    else if (k == QLatin1String("word")) d = drawWord(r);
    else if (k == QLatin1String("bubble")) d = drawBubble(r);
    else if (k == QLatin1String("portrait")) d = drawPortrait(r);
    else if (k == QLatin1String("badge")) d = drawBadge(r);
    else if (k == QLatin1String("digit")) d = drawDigit(r);
    else if (k == QLatin1String("emoticon")) d = drawEmoticon(r);
    else if (k == QLatin1String("effect")) d = drawEffect(r);
    else if (k == QLatin1String("background")) d = drawBackground(r);
    else if (k == QLatin1String("pay")) d = drawPay(r);
    else if (k == QLatin1String("goods")) d = drawGoods(r);
    else if (k == QLatin1String("prize")) d = drawPrize(r);
    else if (k == QLatin1String("card")) d = drawCard(r);
    else if (k == QLatin1String("stamp")) d = drawStamp(r);
    else if (k == QLatin1String("bar")) d = drawBar(r);
    else if (k == QLatin1String("sheet")) d = drawSheet(r);
    else if (k == QLatin1String("dialog")) d = drawDialog(r);
    else if (k == QLatin1String("titledpanel")) d = drawTitledPanel(r);
    else if (k == QLatin1String("cursor")) d = drawCursor(r);
    else if (k == QLatin1String("skin")) d = drawSkin(r);
    else if (k == QLatin1String("felt")) d = drawFelt(r);
    else if (k == QLatin1String("captionbutton")) d = drawCaptionButton(r);
    else if (k == QLatin1String("textpicture")) d = drawTextPicture(r);
    else if (k == QLatin1String("captionpanel")) d = drawCaptionPanel(r);
    else if (k == QLatin1String("board")) d = drawBoard(r);
    else if (k == QLatin1String("selframe")) d = drawSelectionFrame(r);
    else if (k == QLatin1String("prizepanel")) d = drawPrizePanel(r);
    else {
        // known starts false, so it stays false unless drawTablePicture recognises the recipe and
        // sets it.
        bool known = false;
        d = drawTablePicture(r, &known);
        // For an unrecognised recipe, the error names the picture by its fileName and the recipe.
        // *error is written without a check, so callers must pass a real string whenever a kind
        // might be unknown.
        if (!known) {
            *error = QStringLiteral("picture %1: unknown recipe %2").arg(r.fileName(), k);
            // Returns an empty Drawn with no frames and no delay. This is the "frames empty"
            // result that draw.h promises for an unknown recipe.
            return {};
        }
    }
    return d;
}

}  // namespace artgen
