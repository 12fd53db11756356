/*
 * Holds pairs of interface texts, Danish in the first column and English in the second, and hands
 * the whole set out as one table. The rows are constant literals in static storage, so nothing is
 * built at start-up and nothing has to be freed. Blanks and marks inside a row belong to its text:
 * "Alfabetisk " ends in a blank, and "&Luk" and "Luk" are separate rows. Different Danish texts
 * may share one English text, as "Brugerdefineret" and "Andet" both give "Custom", so the English
 * column can't serve as a key back to the Danish.
 */
#include "core/translate.h"

namespace quorelle::core {

namespace {

// Messages this system adds where it behaves differently from the program the project
// files come from (a notice in place of a download address, a failure that used to pass
// silently). They are kept apart from the fixed interface table so that table stays as
// the files and other programs know it.
const TranslationRow kOwnTexts[] = {
    // Main window commands: the page menu and the page-turn arrows' menu.
    {u"Vælg alle objekter", u"Select all objects"},
    {u"SideDesign", u"Page design"},
    {u"Skjul/Vis \"sideskiftspile\"", u"Hide/show \"page-turn arrows\""},
    {u"Slet Sidelyd ", u"Delete page sound "},
    {u"Slet siden       ", u"Delete the page       "},
    {u"Automatisk Sideskift", u"Automatic page turn"},
    {u" Bredde: ", u" Width: "},
    // The link dialog.
    {u"Link til mappe med lydfiler", u"Link to a folder of sound files"},
    {u"Link til mappe med billeder og videoklip", u"Link to a folder of pictures and video clips"},
    {u"Link til Youtube", u"Link to YouTube"},
    {u"Kopier mappe til projektet", u"Copy the folder to the project"},
    {u"Link til mappe", u"Link to folder"},
    {u"Rækkefølge:", u"Order:"},
    {u"Alfabetisk ", u"Alphabetical "},
    {u"Omvendt alfabetisk", u"Reverse alphabetical"},
    {u"Når mappen åbnes:", u"When the folder opens:"},
    {u"Vis første billede/video", u"Show the first picture/video"},
    {u"Vis oversigt", u"Show overview"},
    {u"Mappen medtages ved pakning", u"The folder is packed with the project"},
    {u"Kopier  eksisterende mappe", u"Copy  existing folder"},
    {u"Opret tom mappe", u"Create empty folder"},
    {u"Mappen medfølger ikke ved pakning", u"The folder is not packed with the project"},
    {u"Link til ny tom mappe", u"Link to a new empty folder"},
    {u"Link til eksisterende mappe", u"Link to an existing folder"},
    {u"Link til Youtube-video", u"Link to a YouTube video"},
    {u"Indkopier adresse til Youtube video:", u"Paste the address of the YouTube video:"},
    {u"Søg på Youtube", u"Search YouTube"},
    {u"Skriv søgeord:", u"Type search words:"},
    {u"Link til favoritter", u"Link to favourites"},
    {u"Enkelt layout  -  enklere brugerflade med færre funktioner", u"Simple layout  -  simpler interface with fewer functions"},
    {u"Brug enkelt layout", u"Use simple layout"},
    {u"Layout - Søgning og favoritter", u"Layout - Search and favourites"},
    {u"Vis favoritikoner", u"Show favourite icons"},
    {u"Find Youtube-videoen i en browser og kopier adressen. Indsæt derefter adressen i tekstfeltet!",
     u"Find the YouTube video in a browser and copy its address. Then paste the address into the text field!"},
    {u"Der skal skrives søgeord, når \"Enkelt layout\" er valgt!", u"Search words must be typed when \"Simple layout\" is chosen!"},
    {u"&Luk", u"&Close"},
    // Object context menus, the answer OK button's menu and the page menu.
    {u"Sæt forrest", u"Bring to front"},
    {u"Sæt bagest", u"Send to back"},
    {u"Åben videolink", u"Open video link"},
    {u"Lås objekt", u"Lock object"},
    {u"Kopier objekt", u"Copy object"},
    {u"Juster", u"Align"},
    {u"Større", u"Larger"},
    {u"Mindre", u"Smaller"},
    {u"Farve", u"Colour"},
    {u"Indsæt", u"Paste"},
    {u"Indsæt Side", u"Insert page"},
    {u"Gem aktuel side", u"Save current page"},
    // The page list window.
    {u"Klik for sideskift.  Flyt side med musen", u"Click to change page.  Move a page with the mouse"},
    {u"Klik for at skifte side", u"Click to change page"},
    {u"Vis thumbnails", u"Show thumbnails"},
    {u"Skjul thumbnails", u"Hide thumbnails"},
    // Event-sound commands.
    {u"Ingen wavfiler", u"No wave files"},
    {u"Underprojektet kunne ikke gemmes: ", u"The sub-project could not be saved: "},
    // The photo-card import.
    {u"Navnet må ikke indeholde =, [ eller ]", u"The name must not hold =, [ or ]"},
    {u"Disse filer kunne ikke kopieres: ", u"These files could not be copied: "},
    // Picture tools.
    {u"Billedet kunne ikke gemmes: ", u"The picture could not be saved: "},
    {u"Lydfilen ligger på skrivebordet: ", u"The sound file is on the desktop: "},
    {u"Lydfilen kunne ikke kopieres: ", u"The sound file could not be copied: "},
    {u"Lydfilen blev ikke kopieret, fordi filen findes i forvejen: ",
     u"The sound file was not copied because the file already exists: "},
    {u"Lydfilen kunne ikke slettes: ", u"The sound file could not be deleted: "},
    {u"Lydfilerne kunne ikke samles: ", u"The sound files could not be joined: "},
    // The action editor and its pickers.
    // Drag-and-drop panel and points tab.
    {u"Maxpoint er for stort", u"Max points is too high"},
    {u"Vælg mindst et objekt", u"Select at least one object"},
    {u"Vælg side eller projekt", u"Select page or project"},
    {u"Sideskift til lokal side.", u"Page change to a local page."},
    {u"Sideskift til et andet projekt.", u"Page change to an other project."},
    {u"Projektet har ingen sideliste.", u"The project has no page list."},
    {u"Overfør handlinger", u"Paste events"},
    {u"Klik \"NU\" på det objekt hvor lyden eller \"handlingerne\" skal  kopieres til.",
     u"Now click the object you want to copy the events to"},
    {u"NB!! Objektes egne handlinger overskrives!!", u"Attention!! The objects own events will be deleted!!"},
    {u"Vælg objekt", u"Select object"},
    {u"Programmering af \"Figur\"", u"Programming of \"Shape\""},
    {u"Oversigt", u"Overview"},
    {u"Find projekt", u"Find project"},
    {u"Sidst redigerede", u"Recent projects"},
    {u"Andre funktioner", u"Other functions"},
    {u"Luk", u"Close"},
    {u"Åben eller nyt projekt", u"Open or new project"},
    {u"Valgte tidslinier ", u"Selected timelines "},
    {u"Klik NU på det 'Objekt' der", u"Click NOW on the 'Object' that"},
    {u"Flash-film (SWF) kan ikke afspilles i dette program.", u"Flash movies (SWF) cannot be played in this program."},
    {u"Projektet kunne ikke kopieres til den nye mappe.", u"The project could not be copied to the new folder."},
    {u"Billedfilen kan ikke læses", u"The picture file cannot be read"},
    {u"Billedfilen kan ikke gemmes", u"The picture file cannot be saved"},
    {u"Der kan ikke laves et miniaturebillede af filen", u"No thumbnail can be made of the file"},
    {u"Billederne i denne mappe bliver gjort mindre. Det kan ikke fortrydes. Fortsæt?",
     u"The pictures in this folder will be made smaller. This cannot be undone. Continue?"},
    {u"Filen kan ikke gemmes i projektets mappe: ", u"The file cannot be stored in the project's folder: "},
    {u"Filen er ikke et billede, der kan læses: ", u"The file is not a picture that can be read: "},
    {u"Billedet er for stort til at blive indsat: ", u"The picture is too large to be inserted: "},
    {u"Objektet er ikke længere på siden, så ændringen kan ikke fortrydes.",
     u"The object is no longer on the page, so the change cannot be undone."},
    {u"Åben projekt", u"Open project"},
    {u"Vælg placering af projekter", u"Choose where projects are kept"},
    {u"Kan ikke finde projektet der linkes til.", u"The linked project cannot be found."},
    // The timeline window's event list: hints, warnings and the sound copy.
    {u"Stop tidslinie: ", u"Stop timeline: "},
    {u"Start video: ", u"Start video: "},
    {u"Varighed: ", u"Duration: "},
    {u"NB!! Et andet objekt er ved at blive skjult eller vist med en effekt.",
     u"NB!! Another object is being hidden or shown with an effect."},
    {u"Denne hændelse startes først, når det er afsluttet.", u"This event starts only when that has finished."},
    {u"Lyden afbrydes af anden hændelse", u"The sound is cut off by another event"},
    {u"Denne tidslinie er blevet slettet", u"This timeline has been deleted"},
    {u"Det objekt der skulle skjules eksisterer ikke længere", u"The object to be hidden no longer exists"},
    {u"Det objekt der skulle vises eksisterer ikke længere", u"The object to be shown no longer exists"},
    {u"NB!! Hændelsen ligger efter et \"sideskift\"", u"NB!! The event comes after a \"page change\""},
    {u"eller \"lukning\" og udføres derfor ikke!", u"or \"close\" and is therefore not run!"},
    {u"Lyden kan ikke kopieres til projektet: ", u"The sound cannot be copied into the project: "},
    // The timeline window.
    {u"Vil du slette tidslinien:", u"Do you want to delete the timeline:"},
    {u"Tidspunkt for start", u"Start time"},
    {u"Vælg den tidslinie der skal redigeres", u"Choose the timeline to edit"},
    {u"Flyt \"hændelse\"  (klik eller skriv)", u"Move \"event\"  (click or type)"},
    {u"Indsæt:  \"Vis objekt\"  på tidslinien", u"Insert:  \"Show object\"  on the timeline"},
    {u"Indsæt:  \"Skjul objekt\"  på tidslinien", u"Insert:  \"Hide object\"  on the timeline"},
    {u"Indsæt \"sideskift\"  på tidslinien", u"Insert \"page change\"  on the timeline"},
    {u"Indsæt:  \"Start video\"  på tidslinien", u"Insert:  \"Start video\"  on the timeline"},
    {u"Indsæt lyd   (optag)   på tidslinien", u"Insert sound   (record)   on the timeline"},
    {u"Indsæt lyd   (hent fra fil)   på tidslinien", u"Insert sound   (from file)   on the timeline"},
    {u"Indsæt:  \"Luk programmet\"  på tidslinien", u"Insert:  \"Close the program\"  on the timeline"},
    {u"Indsæt : \"Start tidslinie\"  på tidslinien", u"Insert : \"Start timeline\"  on the timeline"},
    {u"Stop tidslinie", u"Stop timeline"},
    {u"Fjern \"hændelse\" fra tidslinien", u"Remove \"event\" from the timeline"},
    {u"Effekt ved \"vis\" eller \"skjul\" objekt", u"Effect at \"show\" or \"hide\" object"},
    // Opening, saving and sizing a project; the buttons of message boxes and questions.
    {u"Gem projekt som", u"Save project as"},
    {u"Mappen findes ikke: ", u"The folder does not exist: "},
    {u"Projektfilen findes ikke: ", u"The project file does not exist: "},
    {u"Filen er ikke en projektfil og er ikke ændret: ", u"The file is not a project file and has not been changed: "},
    {u"Forhold:", u"Ratio:"},
    {u"Designet størrelse:", u"Designed size:"},
    {u"Benyt standardstørrelse", u"Use standard size"},
    {u"Vælg:", u"Select:"},
    {u"Brugerdefineret", u"Custom"},
    {u"Andet", u"Custom"},
    {u"NB! Størrelsen er normalt uden betydning. Et pakket projekt tilpasser sig som standard til skærmen. ",
     u"NB! The size usually does not matter. A packed project adapts to the screen by default. "},
    {u"Ja", u"Yes"},
    {u"Nej", u"No"},
    {u"OK", u"OK"},
    {u"Annuller", u"Cancel"},
    // The new-page dialog and the test log.
    {u"Indsæt ny side.", u"Insert new page."},
    {u"Skriv sidenavn:", u"Write the page name:"},
    {u"Som første side", u"As the first page"},
    {u"Indsæt før aktuel side", u"Insert before the current page"},
    {u"Indsæt efter aktuel side", u"Insert after the current page"},
    {u"Sidst i projektet", u"Last in the project"},
    {u"Link til eksisterende side", u"Link to an existing page"},
    {u"Ok", u"Ok"},
    {u"Ryd", u"Clear"},
    // Links of objects and pages in test mode.
    {u"Mappen, der linkes til, eksisterer ikke.", u"The linked folder does not exist."},
    {u"Mappen, der linkes til, indeholder ingen billeder. Mappen åbnes!",
     u"The linked folder contains no pictures. The folder will be opened!"},
    {u"Filen, der linkes til, ligger uden for projektets mappe og åbnes ikke: ",
     u"The linked file lies outside the project's folder and is not opened: "},
    {u"Programmet kan ikke startes på denne computer: ", u"The program cannot be started on this computer: "},
    // The link panel and the copy buttons of the action editor.
    {u"Indtast sti", u"Enter path"},
    {u"Indtast sti til dokument, program eller \"Link\"", u"Enter the path of a document, program or \"Link\""},
    {u"Web-adresse", u"Web address"},
    {u"Opret ny mappe", u"Create new folder"},
    {u"Skriv mappenavn", u"Type the folder name"},
    {u"Vælg placering af ny mappe", u"Choose where the new folder goes"},
    {u"Vælg en mappe med billeder (jpg, jpeg, png)", u"Choose a folder of pictures (jpg, jpeg, png)"},
    {u"Vælg en mappe med lydfiler (wav,mp3,wma)", u"Choose a folder of sound files (wav,mp3,wma)"},
    {u"Billedmappen kopieres til projektmappen", u"The picture folder is copied to the project folder"},
    {u"Link til dokument, program eller  quorelleprojekt", u"Link to document, program or  quorelle project"},
    {u"Video link", u"Video link"},
    {u"YouTube link", u"YouTube link"},
    {u"Vis billedmappe", u"Show picture folder"},
    {u"Afspil mappe med lydfiler", u"Play folder of sound files"},
    {u"\"Effekt\"", u"\"Effect\""},
    {u"Denne \"effekt\" til alle", u"This \"effect\" to all"},
    {u"Indsæt Video", u"Insert video"},
    {u"Rediger underprojekt", u"Edit sub-project"},
    {u"Opret underprojekt", u"Create sub-project"},
    {u"Mappenavnet er ikke gyldigt", u"The folder name is not valid"},
    {u"Der eksisterer allerede en mappe med det navn!", u"A folder with that name already exists!"},
    {u"Videoens id er ikke gyldigt", u"The video id is not valid"},
    {u"Filen kunne ikke kopieres til projektmappen", u"The file could not be copied to the project folder"},
    {u"Kopier \"handlinger\" fra objekt til objekt", u"Copy \"actions\" from object to object"},
    {u"Kopier \"sidelyd\" til objekt", u"Copy \"page sound\" to object"},
    // ---- Picture cut frame ----
    {u"Kopier område til klipbordet", u"Copy area to clipboard"},
    // ---- end of the picture cut frame block ----
    // The link panel's video picture choice.
    {u"Indsæt billede", u"Insert picture"},
    // The action editor's merge of click sounds.
    {u"Sæt flere objektlyde sammen til sidelyd.  NB! Kun lydoptagelser (wav-filer)",
     u"Join several object sounds into a page sound.  NB! Recordings only (wav files)"},

    // Page insertion.
    {u"Siden blev ikke indsat, fordi sidelisten ikke kunne gemmes.",
     u"The page was not inserted because the page list could not be saved."},

    // Page-turn arrows' menu and the scan switch's old-row-scanning warning.
    {u"Farve && størrelse", u"Colour && size"},
    {u"Skjul/Vis pile", u"Hide/show arrows"},
    {u"Rækkeskanningen på den side er sandsynligvis lavet med en version af MQuorelle,",
     u"The row scanning of this page was probably made with a version of MQuorelle"},
    {u"der er ældre end 23/11 - 04.", u"older than 23/11 - 04."},
    {u"Den må sættes op på ny for at fungere korrekt.", u"It must be set up again to work correctly."},
    {u"Læs evt. ", u"See "},
    {u" for instruktion", u" for instructions"},
    // Video objects: the bookmark menu.
    {u"Bogmærke", u"Bookmark"},
    {u" (nuværende position)", u" (current position)"},
    // Dropped files.
    {u"Filen kan ikke bruges: navnet er ugyldigt", u"The file cannot be used: its name is not valid"},
    {u"Billedfilen er tom", u"The picture file is empty"},
    {u"Genvejen indeholder ingen adresse", u"The shortcut holds no address"},

    {u"Underprojektet kunne ikke gemmes: ", u"The sub-project could not be saved: "},
    // Picture tools.
    {u"Marker først videoen", u"Select the video first"},
    {u"Billedet er ikke gemt som en jpg-fil.", u"The picture is not stored as a jpg file."},
    // The action editor's background sound group.
    {u"Gentag", u"Repeat"},
    {u"Baggrundslyd eksisterer", u"Background sound exists"},
    {u"Indsæt fra CilpBoard", u"Insert from clipboard"},

    // The slideshow's step buttons.
    {u"Forrige", u"Previous"},
    {u"Næste", u"Next"},

    // The pack window.
    {u"Projektet ligger nu i mappen: ", u"The project is now in the folder: "},
    {u"Pakningen kunne ikke gøres færdig. Denne fil kunne ikke skrives: ",
     u"The package could not be finished. This file could not be written: "},
    {u"Projektets navn kan ikke bruges som mappenavn: ", u"The project's name cannot be used as a folder name: "},
    {u"Denne programfil mangler og kommer ikke med i pakningen: ",
     u"This program file is missing and is left out of the package: "},
    {u"Vælg hvor det pakkede projekt skal gemmes", u"Choose where to save the packed project"},
    {u"Vælg projektikon", u"Choose the project icon"},
    {u"Ikon til genveje", u"Icon for shortcuts"},
    // The transition chooser's captions by use.
    {u"Vælg effekt til sideskiftet", u"Choose the page change effect"},
    {u"Vælg effekt når objektet skjules", u"Choose the effect when the object is hidden"},
    {u"Vælg effekt når objektet vises", u"Choose the effect when the object is shown"},
    // The button window's animation.
    {u"Skal animationen slettes??", u"Delete the animation??"},
    {u"Animationen kunne ikke kopieres: ", u"The animation could not be copied: "},
    {u"Animationen skal være en gif-, avi-, wmv-, mpg- eller mpeg-fil",
     u"The animation must be a gif, avi, wmv, mpg or mpeg file"},
    // The picture window.
    {u"Klik først på et billede eller en video", u"First click a picture or a video"},
    {u"Billedprogrammet kunne ikke startes:", u"The picture program could not be started:"},
    // The print window.
    {u"Printeren kunne ikke startes", u"The printer could not be started"},
    // The GIF window and the choice of outside editors.
    {u"NB!! \"Gif\" animationer, bliver omdannet til billeder, hvis de redigeres i \"%1\"\nVælg evt. en anden editor",
     u"NB!! \"Gif\" animations are turned into still pictures if they are edited in \"%1\"\nYou may choose another editor"},
    {u"GIF-filen findes ikke:", u"The GIF file does not exist:"},
    {u"Find programmet eller en genvej til programmet", u"Find the program or a shortcut to the program"},
    {u"Filen er ikke et program, der kan startes", u"The file is not a program that can be started"},
    // The key picker and the page design's arrow move.
    {u"Denne tast kan ikke benyttes", u"This key cannot be used"},
    {u"Denne tast er reserveret til programmet", u"This key is reserved for the program"},
    {u"Denne tast er allerede benyttet", u"This key is already in use"},
    {u"Nu kan du flytte sideskiftspilene med musen.\n\nDu kan også bare holde CTRL nede.",
     u"You can now move the page-change arrows with the mouse.\n\nYou can also just hold down CTRL."},
    // The text-field window.
    {u"#SidstBesøgte", u"#Last visited"},
    {u"Farve og format", u"Colour and format"},
    {u"Tekstmodtager", u"Text receiver"},
    {u"Speech", u"Speech"},
};

} // namespace

// The one way to reach the rows from outside, since the array itself is local to this source file.
// The result refers to the array instead of copying it, and it stays valid for the whole run of
// the program. When changing rows, keep what a caller fills in or adds to: the GIF warning carries
// "%1" in both columns, and a translation without it would have no place for the inserted value.
// Texts such as "Varighed: " end in a colon and a blank in both languages, so a value put after
// either one reads properly.
TranslationTable ownTextsTable()
{
    // The row count is the size of the whole array divided by the size of one row, so with three
    // rows of 32 bytes it would be 96 / 32 = 3. Rows can be added or removed without touching a
    // number here; the comments and empty lines between them don't count. This works only while
    // kOwnTexts is a true array whose size is known at this point. Through a pointer the same
    // expression would divide the pointer's size and give a wrong count. A row that appears twice
    // counts twice.
    return {kOwnTexts, sizeof(kOwnTexts) / sizeof(kOwnTexts[0])};
}

} // namespace quorelle::core
