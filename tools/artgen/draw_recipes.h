#pragma once
// The recipes that draw() dispatches to, one for each kind of catalogue row, by the file
// that holds them. Internal to artgen.

#include "draw.h"

namespace artgen {

// draw_tiles.cpp
Drawn drawTile(const Row& r);

// draw_controls.cpp
Drawn drawButton(const Row& r);  // also the tabs
Drawn drawPanel(const Row& r);
Drawn drawOpButton(const Row& r);
Drawn drawIcon(const Row& r);

// draw_signs.cpp
Drawn drawCompass(const Row& r);
Drawn drawDice(const Row& r);
Drawn drawRoll(const Row& r);
Drawn drawWord(const Row& r);
Drawn drawBubble(const Row& r);

// draw_people.cpp
Drawn drawPortrait(const Row& r);
Drawn drawBadge(const Row& r);
Drawn drawDigit(const Row& r);

// draw_animations.cpp
Drawn drawEmoticon(const Row& r);
Drawn drawEffect(const Row& r);

// draw_pictures.cpp
Drawn drawBackground(const Row& r);
Drawn drawPay(const Row& r);
Drawn drawGoods(const Row& r);
Drawn drawPrize(const Row& r);
Drawn drawCard(const Row& r);
Drawn drawStamp(const Row& r);
Drawn drawBar(const Row& r);
Drawn drawSheet(const Row& r);

// draw_design.cpp
Drawn drawDialog(const Row& r);
Drawn drawTitledPanel(const Row& r);
Drawn drawCursor(const Row& r);
Drawn drawSkin(const Row& r);
Drawn drawCaptionButton(const Row& r);
Drawn drawFelt(const Row& r);
Drawn drawTextPicture(const Row& r);
Drawn drawCaptionPanel(const Row& r);
Drawn drawBoard(const Row& r);
// A selection mark: a golden rounded frame on a transparent ground.
Drawn drawSelectionFrame(const Row& r);

// draw_prize_panels.cpp
// A shop or prize panel's ground with its wells, captions and cigarette.
Drawn drawPrizePanel(const Row& r);

}  // namespace artgen
