/* Quorelle's browser run-time for the pages of an HTML package.
 *
 * Every page file carries hidden elements whose ids are the object names; the settings
 * script (qrIniScript.js) answers readIni() with the project's keys. This script places,
 * shows and plays the page from those keys. Keys are data only: they become numbers, file
 * names of this folder or element ids, never markup or code. */

var qrPageNumbers = [];
var qrCurrentPage = "";
var qrOnFirstPage = false;
var qrDataUrl = "";
var qrPageTurning = false;
var qrUserHooks = {};

(function () {
    var me = document.currentScript;
    if (me) {
        qrDataUrl = me.src.replace(/qrscript\.js(\?.*)?$/, "");
        qrOnFirstPage = /^pages\//.test(me.getAttribute("src") || "");
    }
    // The page declares empty user hooks after the author's userscript.js; the author's own
    // are taken as soon as that script has run, so the empty ones cannot hide them.
    document.addEventListener("load", function (event) {
        var target = event.target;
        if (target && target.tagName === "SCRIPT" && /(^|\/)userscript\.js(\?.*)?$/.test(target.src || "")) {
            ["user_onload", "user_onclick", "user_onenter", "user_onleave", "user_dragdrop"].forEach(function (name) {
                if (typeof window[name] === "function")
                    qrUserHooks[name] = window[name];
            });
        }
    }, true);
})();

function qrReadStr(section, key, def) {
    if (typeof readIni !== "function")
        return def;
    var value;
    try {
        value = readIni("str", String(section), String(key), undefined);
    } catch (e) {
        return def;
    }
    return value === undefined || value === null ? def : String(value);
}

function qrReadNumber(section, key, def) {
    var text = qrReadStr(section, key, undefined);
    if (text === undefined)
        return def;
    var value = Number(String(text).trim().replace(",", "."));
    return isFinite(value) && String(text).trim() !== "" ? value : def;
}

function qrReadBool(section, key, def) {
    var text = qrReadStr(section, key, undefined);
    if (text === undefined)
        return def;
    text = String(text).trim().toLowerCase();
    if (text === "true")
        return true;
    if (text === "false")
        return false;
    var value = parseInt(text, 10);
    return isNaN(value) ? def : value !== 0;
}

function qrWords(text) {
    return String(text || "").split(/\s+/).filter(function (word) { return word.length > 0; });
}

function qrCallHook(name, args) {
    var hook = qrUserHooks[name] || window[name];
    if (typeof hook !== "function")
        return;
    try {
        hook.apply(window, args || []);
    } catch (e) {
        // An author's hook that fails must not stop the page.
        if (window.console)
            console.warn("userscript.js: " + name + ": " + e);
    }
}

/* ---- Sounds --------------------------------------------------------------------------- */

/** Plays a sound of the data folder; `done` is called once it ends, fails or is refused
 *  (a browser refuses sound before the first press on the page). */
function qrPlaySound(file, done) {
    var finished = false;
    function finish() {
        if (!finished) {
            finished = true;
            if (done)
                done();
        }
    }
    if (!file || /[\/\\]/.test(file)) {
        finish();
        return null;
    }
    var audio;
    try {
        audio = new Audio(qrDataUrl + encodeURIComponent(file));
    } catch (e) {
        finish();
        return null;
    }
    audio.addEventListener("ended", finish);
    audio.addEventListener("error", finish);
    try {
        var started = audio.play();
        if (started && typeof started.catch === "function")
            started.catch(finish);
    } catch (e) {
        finish();
    }
    return audio;
}

var qrPageAudio = null;

function qrPlayPageSound() {
    var file = qrReadStr("Side" + qrCurrentPage, "SVSound", "");
    if (!file)
        return;
    if (qrPageAudio)
        qrPageAudio.pause();
    qrPageAudio = qrPlaySound(file, null);
}

function clickSpeaker() {
    qrPlayPageSound();
}

/* ---- Geometry ------------------------------------------------------------------------- */

function qrLayout() {
    projectWidth = qrReadNumber("Project", "ClientWidth", 800);
    projectHeight = qrReadNumber("Project", "ClientHeight", 600);
    if (!(projectWidth > 0))
        projectWidth = 800;
    if (!(projectHeight > 0))
        projectHeight = 600;
    var w = window.innerWidth || document.documentElement.clientWidth;
    var h = window.innerHeight || document.documentElement.clientHeight;
    projectScale = Math.min(w / projectWidth, h / projectHeight);
    if (!(projectScale > 0))
        projectScale = 1;
    projectLeft = Math.round((w - projectWidth * projectScale) / 2);
    projectTop = Math.round((h - projectHeight * projectScale) / 2);
}

function qrPlace(element, left, top, width, height) {
    element.style.position = "absolute";
    element.style.left = Math.round(projectLeft + left * projectScale) + "px";
    element.style.top = Math.round(projectTop + top * projectScale) + "px";
    element.style.width = Math.max(0, Math.round(width * projectScale)) + "px";
    element.style.height = Math.max(0, Math.round(height * projectScale)) + "px";
}

function qrPageObjects() {
    return qrWords(qrReadStr("Side" + qrCurrentPage, "Objstr", ""));
}

function qrPlaceObjects() {
    qrPageObjects().forEach(function (name) {
        var element = document.getElementById(name);
        if (!element)
            return;
        qrPlace(element, qrReadNumber(name, "left", 0), qrReadNumber(name, "top", 0),
                qrReadNumber(name, "width", 100), qrReadNumber(name, "height", 100));
    });
}

function qrPlaceArrows() {
    var size = {w: qrReadNumber("AB", "Width", 60), h: qrReadNumber("AB", "Height", 60)};
    var top = qrReadNumber("Arrows", "Top", projectHeight - size.h);
    var places = {left: qrReadNumber("Arrows", "LLeft", 0), right: qrReadNumber("Arrows", "RLeft", projectWidth - size.w)};
    ["left", "right"].forEach(function (id) {
        var arrow = document.getElementById(id);
        if (arrow)
            qrPlace(arrow, places[id], top, size.w, size.h);
    });
    var speaker = document.getElementById("speaker");
    if (speaker) {
        var side = Math.min(size.w, size.h);
        qrPlace(speaker, (projectWidth - side) / 2, top, side, side);
    }
}

/* ---- Pages ---------------------------------------------------------------------------- */

function qrFindCurrentPage() {
    qrPageNumbers = qrWords(qrReadStr("Project", "Pages", ""));
    if (qrOnFirstPage) {
        qrCurrentPage = qrPageNumbers.length > 0 ? qrPageNumbers[0] : "";
        return;
    }
    var match = /\/([^\/]+)\.html?$/.exec(decodeURIComponent(window.location.pathname));
    qrCurrentPage = match ? match[1] : "";
}

/** The address of a page of this project seen from the page shown. */
function qrPageUrl(page) {
    if (qrPageNumbers.length > 0 && page === qrPageNumbers[0])
        return qrOnFirstPage ? "index.html" : "../index.html";
    return (qrOnFirstPage ? "pages/" : "") + encodeURIComponent(page) + ".html";
}

function qrGo(url) {
    if (!url || qrPageTurning)
        return;
    qrPageTurning = true;
    try {
        sessionStorage.setItem("qrPreviousPage", qrCurrentPage);
    } catch (e) {
        // No storage from file:// in some browsers: "the page before" then uses the history.
    }
    window.location.href = url;
}

function qrGoToPage(page) {
    page = String(page);
    if (qrPageNumbers.indexOf(page) >= 0)
        qrGo(qrPageUrl(page));
}

function qrNeighbourPage(step) {
    var index = qrPageNumbers.indexOf(qrCurrentPage);
    if (index < 0)
        return "";
    var next = index + step;
    return next >= 0 && next < qrPageNumbers.length ? qrPageNumbers[next] : "";
}

function qrNextPage() {
    var next = qrNeighbourPage(1);
    if (next)
        qrGoToPage(next);
    else if (qrPageNumbers.length > 0)
        qrGo(qrOnFirstPage ? "pages/exit.htm" : "exit.htm"); // past the last page: the closing page
}

function qrPreviousPage() {
    var previous = qrNeighbourPage(-1);
    if (previous)
        qrGoToPage(previous);
}

function qrPageBefore() {
    var before = null;
    try {
        before = sessionStorage.getItem("qrPreviousPage");
    } catch (e) {
        before = null;
    }
    if (before && qrPageNumbers.indexOf(before) >= 0)
        qrGoToPage(before);
    else if (window.history.length > 1)
        window.history.back();
}

function qrRandomPage() {
    if (qrPageNumbers.length === 0)
        return;
    var others = qrPageNumbers.filter(function (page) { return page !== qrCurrentPage; });
    var from = others.length > 0 ? others : qrPageNumbers;
    qrGoToPage(from[Math.floor(Math.random() * from.length)]);
}

/** A page target of an object: a page number or one of the special targets. */
function qrTurnTo(target) {
    switch (target) {
    case 999998: qrNextPage(); return;
    case 999997: qrPreviousPage(); return;
    case 999999: qrPageBefore(); return;
    case 999994: qrRandomPage(); return;
    case 999996: qrGo(qrOnFirstPage ? "pages/exit.htm" : "exit.htm"); return;
    }
    if (target > 0 && target !== 1000000 && target !== 1234567)
        qrGoToPage(String(target));
}

/** A link into another project: null when the object has none, "" when it could not be
 *  written as a web address (the page writer left it as stored), else the address. */
function qrOtherProjectUrl(name) {
    var url = qrReadStr(name, "MK_2P", "");
    if (!url || url === "n/a")
        return null;
    if (!/^(\.\.\/)*([^\/\\:]+\/)*(index|pages\/[^\/\\:]+)\.html$/.test(url))
        return "";
    return url;
}

/* ---- Objects -------------------------------------------------------------------------- */

function qrSetShown(name, shown) {
    var element = document.getElementById(name);
    if (element)
        element.style.visibility = shown ? "visible" : "hidden";
}

function qrObjectPressed(name) {
    qrCallHook("user_onclick", [name]);
    qrWords(qrReadStr(name, "MusKlikVis", "")).forEach(function (other) { qrSetShown(other, true); });
    qrWords(qrReadStr(name, "MusKlikSkjul", "")).forEach(function (other) { qrSetShown(other, false); });

    var turn = null;
    var linkPage = qrLinkPageUrl(name);
    var other = qrOtherProjectUrl(name);
    if (other !== null) {
        // The page number belongs to the other project: no page of this one is meant.
        if (other)
            turn = function () { qrGo(other); };
    } else {
        var target = qrReadNumber(name, "SkiftTil", 0);
        if (target)
            turn = function () { qrTurnTo(target); };
    }
    if (linkPage)
        turn = function () { qrGo(linkPage); };
    qrCountPoint(name);
    var sound = qrReadStr(name, "MKSound", "");
    if (sound && turn) {
        // The page turns once the click sound has been heard (or could not be played).
        qrPlaySound(sound, turn);
    } else {
        if (sound)
            qrPlaySound(sound, null);
        if (turn)
            turn();
    }
}

/** The page an object's link opens (its video, document, video-service or folder page
 *  beside the project's pages), seen from the page shown; "" when it has none. */
function qrLinkPageUrl(name) {
    var page = qrReadStr(name, "WebLinkPage", "");
    if (!/^(data\/)?[^\/\\:?#]+\.(htm|pdf)$/i.test(page))
        return "";
    var parts = page.split("/").map(encodeURIComponent).join("/");
    return (qrOnFirstPage ? "pages/" : "") + parts;
}

/* ---- Points --------------------------------------------------------------------------- */

var qrPoints = 0;
var qrPointsCounted = {};

/** A press on an object the page counts (its "_MK" entry in `PEvents`) scores once a visit;
 *  every points label of the page shows the sum. */
function qrCountPoint(name) {
    var events = qrWords(qrReadStr("Side" + qrCurrentPage, "PEvents", ""));
    if (events.indexOf(name + "_MK") < 0 || qrPointsCounted[name])
        return;
    qrPointsCounted[name] = true;
    qrPoints += 1;
    qrPageObjects().forEach(function (other) {
        var label = document.getElementById(other + "label");
        if (label && label.tagName === "LABEL")
            label.textContent = String(qrPoints);
    });
}

/* ---- Kinds with parts of their own ------------------------------------------------------ */

/* The fonts the Viewer draws a stored font name with when the computer lacks it: the
   Liberation faces share the Windows core fonts' metrics, so a caption wraps as it did. */
var qrButtonFontFallbacks = {
    "arial": "'Liberation Sans', sans-serif", "ariel": "'Liberation Sans', sans-serif",
    "helvetica": "'Liberation Sans', sans-serif", "ms sans serif": "'Liberation Sans', sans-serif",
    "microsoft sans serif": "'Liberation Sans', sans-serif", "ms shell dlg": "'Liberation Sans', sans-serif",
    "ms shell dlg 2": "'Liberation Sans', sans-serif", "segoe ui": "'Liberation Sans', sans-serif",
    "calibri": "'Liberation Sans', sans-serif", "arial narrow": "'Liberation Sans Narrow', sans-serif",
    "tahoma": "'DejaVu Sans', sans-serif", "verdana": "'DejaVu Sans', sans-serif",
    "comic sans ms": "'DejaVu Sans', sans-serif", "trebuchet ms": "'DejaVu Sans', sans-serif",
    "times new roman": "'Liberation Serif', serif", "times": "'Liberation Serif', serif",
    "ms serif": "'Liberation Serif', serif", "georgia": "'DejaVu Serif', serif",
    "cambria": "'Liberation Serif', serif", "courier new": "'Liberation Mono', monospace",
    "courier": "'Liberation Mono', monospace", "consolas": "'Liberation Mono', monospace",
    "lucida console": "'DejaVu Sans Mono', monospace"
};

function qrButtonFontFamily(stored) {
    var name = String(stored).trim();
    if (name === "" || name.toLowerCase() === "ariel")
        name = "Arial";
    var fallback = qrButtonFontFallbacks[name.toLowerCase()] || "sans-serif";
    return "'" + name.replace(/\\/g, "\\\\").replace(/'/g, "\\'") + "', " + fallback;
}

/* The script's colours are six hex digits, red first; anything else keeps the style's own. */
function qrButtonColour(name, key) {
    var hex = String(qrReadStr(name, key, "")).trim().replace(/^#/, "");
    return /^[0-9a-fA-F]{6}$/.test(hex) ? "#" + hex : "";
}

function qrStyleButton(name) {
    var element = document.getElementById(name);
    if (!element || !qrReadBool(name, "isButton", false))
        return;
    var face = qrButtonColour(name, "Color");
    if (face)
        element.style.backgroundColor = face;
    // The caption stands as the Viewer draws it: centred across, and up and down at the
    // top (TAlignV 2) or bottom (0) four pixels in, or in the middle.
    var alignV = qrReadNumber(name, "TAlignV", 1);
    element.style.display = "flex";
    element.style.flexDirection = "column";
    element.style.alignItems = "center";
    element.style.justifyContent = alignV === 2 ? "flex-start" : alignV === 0 ? "flex-end" : "center";
    element.style.padding = "4px 0";
    var caption = document.getElementById("lb" + name);
    if (caption) {
        caption.style.color = qrButtonColour(name, "FontColor") || "#000000";
        caption.style.fontFamily = qrButtonFontFamily(qrReadStr(name, "FontName", "Ariel"));
        // Stored in points at the project's size, as the Viewer scales it with the page.
        caption.style.fontSize = (qrReadNumber(name, "FontSize", 14) * projectScale) + "pt";
        caption.style.lineHeight = "normal";
        if (qrReadBool(name, "fsBold", false))
            caption.style.fontWeight = "bold";
        if (qrReadBool(name, "fsItalic", false))
            caption.style.fontStyle = "italic";
        var lines = [];
        if (qrReadBool(name, "fsUnderline", false))
            lines.push("underline");
        if (qrReadBool(name, "fsStrikeOut", false))
            lines.push("line-through");
        if (lines.length > 0)
            caption.style.textDecoration = lines.join(" ");
    }
    var picture = document.getElementById("img" + name);
    if (picture && !picture.getAttribute("src"))
        picture.style.display = "none";
}

/** The points label stands at its object's corner and shows with it. */
function qrPlacePointsLabels() {
    qrPageObjects().forEach(function (name) {
        var label = document.getElementById(name + "label");
        if (!label || label.tagName !== "LABEL")
            return;
        label.style.position = "absolute";
        label.style.left = Math.round(projectLeft + qrReadNumber(name, "left", 0) * projectScale) + "px";
        label.style.top = Math.round(projectTop + qrReadNumber(name, "top", 0) * projectScale) + "px";
        label.style.zIndex = "2";
    });
}

function qrShowPointsLabels() {
    qrPageObjects().forEach(function (name) {
        var label = document.getElementById(name + "label");
        if (label && label.tagName === "LABEL")
            label.style.visibility = qrReadBool(name, "VisObjekt", true) ? "visible" : "hidden";
    });
}

/** The page's text-entry field has its erase button at its right edge. */
function qrPlaceEraseText() {
    var erase = document.getElementById("eraseText");
    var field = document.querySelector("textarea[name=textTarget]");
    if (!erase || !field)
        return;
    var name = field.id;
    var side = Math.min(40, qrReadNumber(name, "height", 100));
    qrPlace(erase, qrReadNumber(name, "left", 0) + qrReadNumber(name, "width", 100), qrReadNumber(name, "top", 0), side, side);
    // The button belongs to the field: nothing placed beside it may cover it.
    erase.style.zIndex = "2";
}

function qrWireEraseText() {
    var erase = document.getElementById("eraseText");
    var field = document.querySelector("textarea[name=textTarget]");
    if (!erase || !field)
        return;
    erase.style.visibility = field.style.visibility;
    erase.style.cursor = "pointer";
    erase.addEventListener("click", eraseText);
}

function eraseText() {
    var field = document.querySelector("textarea[name=textTarget]");
    if (field) {
        field.value = "";
        field.focus();
    }
}

/* ---- Line reader ------------------------------------------------------------------------ */

var qrSldLines = [];
var qrSldIndex = 0;
var qrSldSeconds = 1;
var qrSldTimer = null;
var qrSldAudio = null;

/** The object whose text the line reader reads. */
function qrSldObject() {
    var found = "";
    qrPageObjects().forEach(function (name) {
        if (!found && qrReadBool(name, "SLD", false))
            found = name;
    });
    return found;
}

function qrSldShowLine(withSound) {
    var label = document.getElementById("sldlabel");
    if (label)
        label.textContent = qrSldLines.length > 0 ? qrSldLines[qrSldIndex] : "";
    if (!withSound)
        return;
    if (qrSldAudio)
        qrSldAudio.pause();
    qrSldAudio = null;
    var sound = qrReadStr("Side" + qrCurrentPage, "SLDSound" + qrSldIndex, "");
    if (sound)
        qrSldAudio = qrPlaySound(sound, null);
}

function qrPlaceLineReader() {
    var container = document.getElementById("sldcontainer");
    var name = qrSldObject();
    if (!container || !name)
        return;
    qrPlace(container, qrReadNumber(name, "left", 0), qrReadNumber(name, "top", 0),
            qrReadNumber(name, "width", 100), qrReadNumber(name, "height", 100));
    container.style.height = "auto";
    container.style.zIndex = "3";
}

function loadSLineD(mode) {
    if (mode === "setspeed") {
        var select = document.getElementById("sldSpeed");
        var seconds = select ? Number(select.value) : 1;
        qrSldSeconds = seconds > 0 ? seconds : 1;
        if (qrSldTimer)
            sldPlayClick();
        return;
    }
    var container = document.getElementById("sldcontainer");
    if (!container || !qrSldObject())
        return;
    var text = qrReadStr("Side" + qrCurrentPage, "SLDtext", "");
    qrSldLines = text ? text.split("*") : [];
    qrSldIndex = 0;
    container.style.visibility = "visible";
    ["lbSldspeed", "sldSpeed"].forEach(function (id) {
        var element = document.getElementById(id);
        if (element)
            element.style.visibility = "hidden";
    });
    qrSldShowLine(false);
}

function sldNextClick() {
    if (qrSldIndex + 1 < qrSldLines.length) {
        qrSldIndex += 1;
        qrSldShowLine(true);
    } else if (qrSldTimer) {
        sldPauseClick();
    }
}

function sldBackClick() {
    if (qrSldIndex > 0) {
        qrSldIndex -= 1;
        qrSldShowLine(true);
    }
}

function qrSldPlayButtons(playing) {
    var play = document.getElementById("sldPlay");
    var pause = document.getElementById("sldPause");
    if (play)
        play.style.visibility = playing ? "hidden" : "visible";
    if (pause)
        pause.style.visibility = playing ? "visible" : "hidden";
}

function sldPlayClick() {
    if (qrSldTimer)
        clearInterval(qrSldTimer);
    qrSldTimer = setInterval(sldNextClick, qrSldSeconds * 1000);
    qrSldPlayButtons(true);
}

function sldPauseClick() {
    if (qrSldTimer)
        clearInterval(qrSldTimer);
    qrSldTimer = null;
    qrSldPlayButtons(false);
}

/** The settings button shows and hides the speed and the play button. */
function sldSettingsClick() {
    var select = document.getElementById("sldSpeed");
    var shown = select && select.style.visibility !== "visible";
    ["lbSldspeed", "sldSpeed"].forEach(function (id) {
        var element = document.getElementById(id);
        if (element)
            element.style.visibility = shown ? "visible" : "hidden";
    });
    if (shown)
        qrSldPlayButtons(qrSldTimer !== null);
}

function qrWireObject(name) {
    var element = document.getElementById(name);
    if (!element)
        return;
    if (qrReadBool(name, "WSCursor", false))
        element.style.cursor = "pointer";
    element.addEventListener("click", function () { qrObjectPressed(name); });
    element.addEventListener("mouseenter", function () {
        var sound = qrReadStr(name, "MISound", "");
        if (sound)
            qrPlaySound(sound, null);
        qrCallHook("user_onenter", [name]);
    });
    element.addEventListener("mouseleave", function () {
        var sound = qrReadStr(name, "MUSound", "");
        if (sound)
            qrPlaySound(sound, null);
        qrCallHook("user_onleave", [name]);
    });
}

function qrShowObjects() {
    qrPageObjects().forEach(function (name) {
        qrSetShown(name, qrReadBool(name, "VisObjekt", true));
    });
    qrShowPointsLabels();
}

function qrWireArrows() {
    var section = "Side" + qrCurrentPage;
    var arrows = {left: qrReadBool(section, "WebShowLeft", false), right: qrReadBool(section, "WebShowRight", false)};
    ["left", "right"].forEach(function (id) {
        var arrow = document.getElementById(id);
        if (!arrow)
            return;
        // Only an arrow the page shows turns it.
        var shown = arrows[id] && qrPageNumbers.length > 0;
        arrow.style.visibility = shown ? "visible" : "hidden";
        if (shown) {
            arrow.style.cursor = "pointer";
            arrow.addEventListener("click", id === "right" ? qrNextPage : qrPreviousPage);
        }
    });
    var speaker = document.getElementById("speaker");
    if (speaker && qrReadStr(section, "SVSound", ""))
        speaker.style.visibility = "visible";
}

function pageOnLoad() {
    qrFindCurrentPage();
    qrLayout();
    qrPlaceObjects();
    qrPlaceArrows();
    qrPlaceObjectParts();
    qrPageObjects().forEach(qrWireObject);
    qrPageObjects().forEach(qrStyleButton);
    qrShowObjects();
    qrWireEraseText();
    loadSLineD("load");
    qrWireArrows();
    qrPlayPageSound();
    qrCallHook("user_onload", []);
}

function onResize() {
    if (!qrCurrentPage && qrPageNumbers.length === 0)
        return;
    qrLayout();
    qrPlaceObjects();
    qrPlaceArrows();
    qrPlaceObjectParts();
}

function qrPlaceObjectParts() {
    qrPlacePointsLabels();
    qrPlaceEraseText();
    qrPlaceLineReader();
}

// A page shown again from the browser's cache may turn again.
window.addEventListener("pageshow", function () { qrPageTurning = false; });
