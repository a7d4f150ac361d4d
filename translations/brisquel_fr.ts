<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Accessibility</name>
    <message>
        <source>Add files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ajouter un dossier</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Start conversion</source>
        <translation>Lancer la conversion</translation>
    </message>
    <message>
        <source>File list</source>
        <translation>Liste des fichiers</translation>
    </message>
    <message>
        <source>Split every</source>
        <translation>Découper toutes les</translation>
    </message>
    <message>
        <source>Split unit</source>
        <translation>Unité de découpe</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>Bitrate (kbps)</source>
        <translation>Débit (kbit/s)</translation>
    </message>
    <message>
        <source>Rate (Hz)</source>
        <translation>Fréquence d&apos;échantillonnage (Hz)</translation>
    </message>
    <message>
        <source>Audio channel</source>
        <translation>Canal audio</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>Browse for the output folder</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Stop conversion</source>
        <translation>Arrêter la conversion</translation>
    </message>
</context>
<context>
    <name>BatchDriver</name>
    <message>
        <source>the converter could not be started</source>
        <translation>le convertisseur n&apos;a pas pu être lancé</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the converter stopped responding</source>
        <translation>le convertisseur ne répond plus</translation>
    </message>
    <message>
        <source>the converter was ended before it finished</source>
        <translation>le convertisseur a été arrêté avant la fin</translation>
    </message>
    <message>
        <source>the converter&apos;s exit status was lost</source>
        <translation>le code de sortie du convertisseur a été perdu</translation>
    </message>
    <message>
        <source> (partial output removed)</source>
        <translation> (sortie partielle supprimée)</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Please add a file</source>
        <translation>Veuillez ajouter un fichier</translation>
    </message>
    <message>
        <source>Please choose a bitrate</source>
        <translation>Veuillez choisir un débit</translation>
    </message>
    <message>
        <source>Please choose a sample rate</source>
        <translation>Veuillez choisir une fréquence d&apos;échantillonnage</translation>
    </message>
    <message>
        <source>Please choose a channel</source>
        <translation>Veuillez choisir un canal</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Preparing Files...</source>
        <translation>Préparation...</translation>
    </message>
    <message>
        <source>the conversion failed</source>
        <translation>la conversion a échoué</translation>
    </message>
    <message>
        <source>cannot replace a piece: </source>
        <translation>impossible de remplacer un morceau&#xa0;: </translation>
    </message>
    <message>
        <source>no chapter marks, so it was cut by the piece length</source>
        <translation>aucune marque de chapitre, découpé selon la longueur des morceaux</translation>
    </message>
    <message>
        <source>cannot write the tags of a piece: </source>
        <translation>impossible d&apos;écrire les étiquettes d&apos;un morceau&#xa0;: </translation>
    </message>
    <message>
        <source>the pieces could not be written again</source>
        <translation>les morceaux n&apos;ont pas pu être réécrits</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Arrêté.</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; cannot be used (%2). Please choose another folder.</source>
        <translation>Le dossier de sortie « %1 » ne peut pas être utilisé (%2). Veuillez choisir un autre dossier.</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 dans %2</translation>
    </message>
    <message>
        <source>the converter ended with exit status %1</source>
        <translation>le convertisseur s&apos;est terminé avec le code de sortie %1</translation>
    </message>
    <message>
        <source>the converter ended without an error but wrote nothing</source>
        <translation>le convertisseur s&apos;est terminé sans erreur mais n&apos;a rien écrit</translation>
    </message>
    <message>
        <source>the converter ended with exit status %1 and wrote nothing</source>
        <translation>le convertisseur s&apos;est terminé avec le code de sortie %1 et n&apos;a rien écrit</translation>
    </message>
    <message>
        <source>Finding pauses...</source>
        <translation>Recherche des pauses...</translation>
    </message>
    <message>
        <source>the length is unknown, so the pieces cannot be planned</source>
        <translation>la durée est inconnue, les morceaux ne peuvent pas être prévus</translation>
    </message>
    <message>
        <source>Please give how far a cut may move to reach a pause</source>
        <translation>Indiquez jusqu&apos;où une coupe peut se déplacer pour atteindre une pause</translation>
    </message>
    <message>
        <source>Please give the number of parts</source>
        <translation>Indiquez le nombre de parties</translation>
    </message>
    <message>
        <source>Please give the times to split at (such as 1:30, 4:05.5), or a file of them</source>
        <translation>Indiquez les instants de découpe (par exemple 1:30, 4:05.5) ou un fichier qui les contient</translation>
    </message>
    <message>
        <source>%1 is in the output folder already</source>
        <translation>%1 est déjà dans le dossier de sortie</translation>
    </message>
</context>
<context>
    <name>BatchProgress</name>
    <message>
        <source>File %1 of %2</source>
        <translation>Fichier %1 sur %2</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>reste %1</translation>
    </message>
    <message>
        <source>estimating...</source>
        <translation>estimation...</translation>
    </message>
    <message>
        <source>%1 converted</source>
        <translation>Convertis&#xa0;: %1</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, échecs&#xa0;: %1</translation>
    </message>
    <message>
        <source>, stopped</source>
        <translation>, arrêté</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 en %2</translation>
    </message>
    <message>
        <source>1 file converted</source>
        <translation>1 fichier converti</translation>
    </message>
    <message>
        <source>%1 files converted</source>
        <translation>%1 fichiers convertis</translation>
    </message>
    <message>
        <source>Files %1-%2 of %3</source>
        <translation>Fichiers %1-%2 sur %3</translation>
    </message>
    <message>
        <source>%1 planned</source>
        <translation>Planifiés&#xa0;: %1</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, ignorés&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>BatchReport</name>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>%1 hours</source>
        <translation>%1 heures</translation>
    </message>
    <message>
        <source>1 channel</source>
        <translation>1 canal</translation>
    </message>
    <message>
        <source>%1 channels</source>
        <translation>%1 canaux</translation>
    </message>
    <message>
        <source>converted</source>
        <translation>converti</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échec</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>not started</source>
        <translation>non commencé</translation>
    </message>
    <message>
        <source>1 segment</source>
        <translation>1 segment</translation>
    </message>
    <message>
        <source>%1 segments</source>
        <translation>%1 segments</translation>
    </message>
    <message>
        <source>Started:</source>
        <translation>Début&#xa0;:</translation>
    </message>
    <message>
        <source>Ended:</source>
        <translation>Fin&#xa0;:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format&#xa0;:</translation>
    </message>
    <message>
        <source>Split:</source>
        <translation>Découpe&#xa0;:</translation>
    </message>
    <message>
        <source>Output:</source>
        <translation>Sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Brisquel batch report</source>
        <translation>Rapport de lot Brisquel</translation>
    </message>
    <message>
        <source> (stopped)</source>
        <translation> (arrêté)</translation>
    </message>
    <message>
        <source>%1 converted, %2 failed, %3 with a warning, %4 left in the list</source>
        <translation>%1 convertis, %2 en échec, %3 avec avertissement, %4 restés dans la liste</translation>
    </message>
    <message>
        <source>written</source>
        <translation>écrit</translation>
    </message>
    <message>
        <source>not split</source>
        <translation>non découpé</translation>
    </message>
    <message>
        <source>The report could not be written to %1: %2</source>
        <translation>Le rapport n&apos;a pas pu être écrit dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>no report written</source>
        <translation>aucun rapport écrit</translation>
    </message>
    <message>
        <source>copied</source>
        <translation>copié</translation>
    </message>
    <message>
        <source>copied (as the input: %1)</source>
        <translation>copié (comme l&apos;entrée&#xa0;: %1)</translation>
    </message>
    <message>
        <source>vorbis quality %1</source>
        <translation>qualité vorbis %1</translation>
    </message>
    <message>
        <source>16-bit PCM</source>
        <translation>PCM 16 bits</translation>
    </message>
    <message>
        <source>lossless</source>
        <translation>sans perte</translation>
    </message>
    <message>
        <source>piece %1: from %2, %3 long</source>
        <translation>morceau %1 : à partir de %2, durée %3</translation>
    </message>
    <message>
        <source>; no pause near %1, cut there by the clock</source>
        <translation>; aucune pause près de %1, coupé là selon l&apos;horloge</translation>
    </message>
    <message>
        <source>; cut in a pause, %1 s from the clock&apos;s %2</source>
        <translation>; coupé dans une pause, à %1 s du point %2 de l&apos;horloge</translation>
    </message>
    <message>
        <source>cut at %1 ignored: at or past the end</source>
        <translation>coupure à %1 ignorée : à la fin ou au-delà</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>ignoré</translation>
    </message>
    <message>
        <source>, %1 skipped as their pieces were there</source>
        <translation>, %1 ignorés car leurs morceaux étaient déjà là</translation>
    </message>
</context>
<context>
    <name>DOSOutputs</name>
    <message>
        <source>Command Line empty</source>
        <translation>Ligne de commande vide</translation>
    </message>
    <message>
        <source>CreatePipe failed. Error: </source>
        <translation>Échec de la création du tube. Erreur&#xa0;: </translation>
    </message>
    <message>
        <source>File or command not found</source>
        <translation>Fichier ou commande introuvable</translation>
    </message>
</context>
<context>
    <name>FailureReport</name>
    <message>
        <source>Done, %1 failed.</source>
        <translation>Terminé, %1 en échec.</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Terminé.</translation>
    </message>
    <message>
        <source>Done, %1 with warnings.</source>
        <translation>Terminé, %1 avec avertissement.</translation>
    </message>
    <message>
        <source>no output was written</source>
        <translation>aucune sortie n&apos;a été écrite</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
    <message>
        <source>1 file was not converted:</source>
        <translation>1 fichier n&apos;a pas été converti&#xa0;:</translation>
    </message>
    <message>
        <source>%1 files were not converted:</source>
        <translation>%1 fichiers n&apos;ont pas été convertis&#xa0;:</translation>
    </message>
    <message>
        <source>1 file was converted with a warning:</source>
        <translation>1 fichier a été converti avec un avertissement&#xa0;:</translation>
    </message>
    <message>
        <source>%1 files were converted with warnings:</source>
        <translation>%1 fichiers ont été convertis avec des avertissements&#xa0;:</translation>
    </message>
</context>
<context>
    <name>FileTypes</name>
    <message>
        <source>MP3 Audio</source>
        <translation>Audio MP3</translation>
    </message>
    <message>
        <source>WAVE Files</source>
        <translation>Fichiers WAVE</translation>
    </message>
    <message>
        <source>WMA Audio</source>
        <translation>Audio WMA</translation>
    </message>
    <message>
        <source>FLAC Files</source>
        <translation>Fichiers FLAC</translation>
    </message>
    <message>
        <source>AAC Files</source>
        <translation>Fichiers AAC</translation>
    </message>
    <message>
        <source>AC3 Files</source>
        <translation>Fichiers AC3</translation>
    </message>
    <message>
        <source>OGG Files</source>
        <translation>Fichiers OGG</translation>
    </message>
    <message>
        <source>MPEG4 Files</source>
        <translation>Fichiers MPEG4</translation>
    </message>
    <message>
        <source>AVI Files</source>
        <translation>Fichiers AVI</translation>
    </message>
    <message>
        <source>MPG Files</source>
        <translation>Fichiers MPG</translation>
    </message>
    <message>
        <source>WMV Files</source>
        <translation>Fichiers WMV</translation>
    </message>
    <message>
        <source>Flash Video</source>
        <translation>Vidéo Flash</translation>
    </message>
    <message>
        <source>QuickTime Format</source>
        <translation>Format QuickTime</translation>
    </message>
    <message>
        <source>DVD VOB</source>
        <translation>DVD VOB</translation>
    </message>
    <message>
        <source>Real Video</source>
        <translation>Vidéo Real</translation>
    </message>
    <message>
        <source>3GP Video</source>
        <translation>Vidéo 3GP</translation>
    </message>
    <message>
        <source>All Media Formats</source>
        <translation>Tous les formats multimédias</translation>
    </message>
    <message>
        <source>M4A Audio</source>
        <translation>Audio M4A</translation>
    </message>
    <message>
        <source>Opus Audio</source>
        <translation>Audio Opus</translation>
    </message>
    <message>
        <source>All supported formats</source>
        <translation>Tous les formats pris en charge</translation>
    </message>
    <message>
        <source>Cue Sheets</source>
        <translation>Feuilles cue</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Please select a folder:</source>
        <translation>Veuillez choisir un dossier&#xa0;:</translation>
    </message>
    <message>
        <source>Open Files</source>
        <translation>Ouvrir des fichiers</translation>
    </message>
    <message>
        <source>Open the report of this batch</source>
        <translation>Ouvrir le rapport de ce lot</translation>
    </message>
    <message>
        <source>Drag &amp; Drop Files Here</source>
        <translation>Déposez les fichiers ici</translation>
    </message>
    <message>
        <source>Searching Files...</source>
        <translation>Recherche...</translation>
    </message>
    <message>
        <source>The list holds at most %1 files: 1 file was left out.</source>
        <translation>La liste contient au plus %1 fichiers&#xa0;: 1 fichier a été laissé de côté.</translation>
    </message>
    <message>
        <source>The list holds at most %1 files: %2 files were left out.</source>
        <translation>La liste contient au plus %1 fichiers&#xa0;: %2 fichiers ont été laissés de côté.</translation>
    </message>
    <message>
        <source>Drop to add to the list</source>
        <translation>Relâchez pour ajouter</translation>
    </message>
    <message>
        <source>Files join the queue in the order dropped; folders are searched</source>
        <translation>Dans l&apos;ordre du dépôt&#xa0;; les dossiers sont parcourus</translation>
    </message>
    <message>
        <source>Drag media files onto this DropZone</source>
        <translation>Glissez des fichiers multimédias sur cette zone</translation>
    </message>
    <message>
        <source>Brisquel - Help</source>
        <translation>Brisquel - Aide</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>Retirer la sélection</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Tout retirer</translation>
    </message>
    <message>
        <source>Split Time Unit</source>
        <translation>Unité de temps de la découpe</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondes</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Heures</translation>
    </message>
    <message>
        <source>Output Format</source>
        <translation>Format de sortie</translation>
    </message>
    <message>
        <source>Audio Bitrate</source>
        <translation>Débit audio</translation>
    </message>
    <message>
        <source>Audio Rate</source>
        <translation>Fréquence d&apos;échantillonnage</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stéréo</translation>
    </message>
    <message>
        <source>MP3 Audio Channel(Stereo or Mono)</source>
        <translation>Canal audio MP3 (stéréo ou mono)</translation>
    </message>
    <message>
        <source>Select a Folder to Output</source>
        <translation>Choisir un dossier de sortie</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>The path has unknown characters.<byte value="xd"/>
Changed to the default path %1.</source>
        <translation>Le chemin contient des caractères inconnus.<byte value="xd"/>
Remplacé par le chemin par défaut %1.</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Stop the conversion (Esc)</source>
        <translation>Arrêter la conversion (Échap)</translation>
    </message>
    <message>
        <source>Brisquel - Ver %1.%2.%3</source>
        <translation>Brisquel - Version %1.%2.%3</translation>
    </message>
    <message>
        <source>Split every</source>
        <translation>Découper toutes les</translation>
    </message>
    <message>
        <source>Split every, near a pause</source>
        <translation>Toutes les, près d&apos;une pause</translation>
    </message>
    <message>
        <source>Split at every pause</source>
        <translation>Découper à chaque pause</translation>
    </message>
    <message>
        <source>Split into equal parts</source>
        <translation>Découper en parties égales</translation>
    </message>
    <message>
        <source>Split at given times</source>
        <translation>Découper à des instants donnés</translation>
    </message>
    <message>
        <source>How files are split</source>
        <translation>Comment les fichiers sont découpés</translation>
    </message>
    <message>
        <source>How far a cut may move to reach a pause, in the split&apos;s unit</source>
        <translation>Jusqu&apos;où une coupe peut se déplacer pour atteindre une pause, dans l&apos;unité du découpage</translation>
    </message>
    <message>
        <source>Number of parts</source>
        <translation>Nombre de parties</translation>
    </message>
    <message>
        <source>parts of equal length</source>
        <translation>parties de même durée</translation>
    </message>
    <message>
        <source>Times to split at ([hh:]mm:ss, separated by commas), or a file of them</source>
        <translation>Instants de découpe ([hh:]mm:ss, séparés par des virgules) ou un fichier qui les contient</translation>
    </message>
    <message>
        <source>Choose a file of cut times</source>
        <translation>Choisir un fichier d&apos;instants de découpe</translation>
    </message>
    <message>
        <source>Pause length and level: see Setting</source>
        <translation>Pauses : voir Réglages</translation>
    </message>
    <message>
        <source>Cut lists (*.txt)</source>
        <translation>Listes de coupes (*.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Add Files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Queue failed files again</source>
        <translation>Remettre les échecs en file</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>PCM</source>
        <translation>PCM</translation>
    </message>
    <message>
        <source>Lossless</source>
        <translation>Sans perte</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Split by chapters</source>
        <translation>Découper par chapitres</translation>
    </message>
    <message>
        <source>if none</source>
        <translation>sinon</translation>
    </message>
    <message>
        <source>Files without chapter marks are split by this length</source>
        <translation>Les fichiers sans marques de chapitre sont découpés selon cette durée</translation>
    </message>
</context>
<context>
    <name>NameTemplate</name>
    <message>
        <source>the name template is empty</source>
        <translation>le modèle de nom est vide</translation>
    </message>
    <message>
        <source>a &quot;}&quot; without its &quot;{&quot; in the name template &quot;%1&quot; (write &quot;}}&quot; for the character)</source>
        <translation>un «&#xa0;}&#xa0;» sans son «&#xa0;{&#xa0;» dans le modèle de nom «&#xa0;%1&#xa0;» (écrivez «&#xa0;}}&#xa0;» pour le caractère)</translation>
    </message>
    <message>
        <source>an unclosed &quot;{&quot; in the name template &quot;%1&quot;</source>
        <translation>un «&#xa0;{&#xa0;» non fermé dans le modèle de nom «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>unknown field {%1} in the name template: use {base}, {n}, {k}, {N}, {title}, {artist}, {album} or {track}, and {n:05} for a number of five digits</source>
        <translation>champ inconnu {%1} dans le modèle de nom&#xa0;: utilisez {base}, {n}, {k}, {N}, {title}, {artist}, {album} ou {track}, et {n:05} pour un nombre à cinq chiffres</translation>
    </message>
    <message>
        <source>{%1} in the name template: only {n}, {k}, {N} and {track} take a width, from 1 to 32 digits ({n:05})</source>
        <translation>{%1} dans le modèle de nom&#xa0;: seuls {n}, {k}, {N} et {track} prennent une largeur, de 1 à 32 chiffres ({n:05})</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Sound Reminder:</source>
        <translation>Rappel sonore&#xa0;:</translation>
    </message>
    <message>
        <source>Cutter Setting:</source>
        <translation>Découpe&#xa0;:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De&#xa0;:</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Durée&#xa0;:</translation>
    </message>
    <message>
        <source>Minutes must less than 60</source>
        <translation>Les minutes doivent être inférieures à 60</translation>
    </message>
    <message>
        <source>Seconds must less than 60</source>
        <translation>Les secondes doivent être inférieures à 60</translation>
    </message>
    <message>
        <source>Split without re-encoding when the file already has the output format</source>
        <translation>Découper sans réencoder si le fichier est déjà au format de sortie</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>OUI</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>NON</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Music Cutter</source>
        <translation>Découpe musicale</translation>
    </message>
    <message>
        <source>Conversions at once:</source>
        <translation>Simultanément&#xa0;:</translation>
    </message>
    <message>
        <source>Keep the sub-folders of an added folder in the output folder</source>
        <translation>Conserver les sous-dossiers d&apos;un dossier ajouté dans le dossier de sortie</translation>
    </message>
    <message>
        <source>Pauses for splitting:</source>
        <translation>Pauses à repérer :</translation>
    </message>
    <message>
        <source>Shortest pause:</source>
        <translation>Pause min. :</translation>
    </message>
    <message>
        <source>Quieter than:</source>
        <translation>Plus faible que :</translation>
    </message>
    <message>
        <source>Shortest piece:</source>
        <translation>Morceau min. :</translation>
    </message>
    <message>
        <source>Piece names:</source>
        <translation>Noms des morceaux&#xa0;:</translation>
    </message>
    <message>
        <source>{base} the file&apos;s name, {n} the piece&apos;s number from 0, {k} from 1, {N} the number of pieces, {title}, {artist}, {album}, {track}; {n:05} pads to five digits. Empty: {base}{n:05}, or {k:02} - {title} for pieces with titles.</source>
        <translation>{base} le nom du fichier, {n} le numéro du morceau à partir de 0, {k} à partir de 1, {N} le nombre de morceaux, {title}, {artist}, {album}, {track}&#xa0;; {n:05} complète à cinq chiffres. Vide&#xa0;: {base}{n:05}, ou {k:02} - {title} pour les morceaux qui ont un titre.</translation>
    </message>
    <message>
        <source>Pieces already there:</source>
        <translation>Morceaux déjà présents&#xa0;:</translation>
    </message>
    <message>
        <source>Replace them</source>
        <translation>Les remplacer</translation>
    </message>
    <message>
        <source>Skip the file</source>
        <translation>Ignorer le fichier</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Garder les deux</translation>
    </message>
    <message>
        <source>Replace: the file&apos;s earlier pieces that the new set lacks are removed too. Skip: a file whose first piece is there is left out. Keep both: the new pieces are numbered, as &quot;a (2)00000.mp3&quot;.</source>
        <translation>Remplacer&#xa0;: les anciens morceaux du fichier que le nouvel ensemble n&apos;a pas sont aussi supprimés. Ignorer&#xa0;: un fichier dont le premier morceau est là est laissé de côté. Garder les deux&#xa0;: les nouveaux morceaux sont numérotés, comme «&#xa0;a (2)00000.mp3&#xa0;».</translation>
    </message>
</context>
<context>
    <name>OutputNames</name>
    <message>
        <source>pieces named &quot;%1&quot;, as %2 is an input of this batch</source>
        <translation>morceaux nommés «&#xa0;%1&#xa0;», car %2 est une entrée de ce lot</translation>
    </message>
    <message>
        <source>pieces named &quot;%1&quot;, as another conversion is writing %2</source>
        <translation>morceaux nommés «&#xa0;%1&#xa0;», car une autre conversion écrit %2</translation>
    </message>
    <message>
        <source>cannot move a piece into the output folder: </source>
        <translation>impossible de déplacer un morceau dans le dossier de sortie&#xa0;: </translation>
    </message>
    <message>
        <source>pieces named &quot;%1&quot;, as %2 is in the output folder already</source>
        <translation>morceaux nommés «&#xa0;%1&#xa0;», car %2 est déjà dans le dossier de sortie</translation>
    </message>
    <message>
        <source>pieces named &quot;%1&quot;, as another file of this batch has a piece named %2</source>
        <translation>morceaux nommés «&#xa0;%1&#xa0;», car un autre fichier de ce lot a un morceau nommé %2</translation>
    </message>
    <message>
        <source>removed from an earlier run: %1</source>
        <translation>morceaux d’un lot précédent supprimés&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>the running Brisquel did not take the files</source>
        <translation>le Brisquel déjà ouvert n&apos;a pas pris les fichiers</translation>
    </message>
    <message>
        <source>no display to show the window on; brisquel-cli converts without one</source>
        <translation>aucun écran où afficher la fenêtre ; brisquel-cli convertit sans écran</translation>
    </message>
    <message>
        <source>cannot make the private folder %1: %2</source>
        <translation>impossible de créer le dossier privé %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s alone; Brisquel keeps its lock only in such a folder</source>
        <translation>%1 n&apos;appartient pas à ce seul utilisateur ; Brisquel ne met son verrou que dans un tel dossier</translation>
    </message>
</context>
<context>
    <name>ProgramArguments</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Usage: brisquel [OPTION]... [FILE|FOLDER]...
Convert audio and video files and split them into parts of equal length.

Every FILE is queued, and every file found in a FOLDER and its subfolders, in
the order given. When Brisquel runs already, they are added to its list.

  -h, --help     show this help and exit
      --version  show the version and exit
      --         take every argument after this as a file or folder
</source>
        <translation>Utilisation&#xa0;: brisquel [OPTION]... [FICHIER|DOSSIER]...
Convertit des fichiers audio et vidéo et les découpe en parties de même durée.

Chaque FICHIER est mis dans la liste, ainsi que chaque fichier trouvé dans un
DOSSIER et ses sous-dossiers, dans l&apos;ordre donné. Si Brisquel est déjà ouvert,
ils sont ajoutés à sa liste.

  -h, --help     afficher cette aide et quitter
      --version  afficher la version et quitter
      --         prendre chaque argument suivant comme fichier ou dossier
</translation>
    </message>
</context>
<context>
    <name>ShortConversion</name>
    <message>
        <source>only %1 s of %2 s could be read</source>
        <translation>seules %1 s sur %2 s ont pu être lues</translation>
    </message>
</context>
<context>
    <name>Skin</name>
    <message>
        <source>Add</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>START NOW!</source>
        <translation>DÉMARRER&#xa0;!</translation>
    </message>
    <message>
        <source>Audio Converter &amp; Splitter</source>
        <translation>Convertir &amp; découper</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Output Format:</source>
        <translation>Format de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Bitrate (Kbps):</source>
        <translation>Débit (kbit/s)&#xa0;:</translation>
    </message>
    <message>
        <source>Rate (Hz):</source>
        <translation>Fréq. (Hz)&#xa0;:</translation>
    </message>
    <message>
        <source>Audio Channel:</source>
        <translation>Canal audio&#xa0;:</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Dossier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Progress (%):</source>
        <translation>Progression&#xa0;:</translation>
    </message>
    <message>
        <source>Convert and split</source>
        <translation>Convertir et découper</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>ARRÊTER</translation>
    </message>
    <message>
        <source>Stop the conversion</source>
        <translation>Arrêter la conversion</translation>
    </message>
    <message>
        <source>File List</source>
        <translation>Liste des fichiers</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>Réglages de sortie</translation>
    </message>
</context>
</TS>
