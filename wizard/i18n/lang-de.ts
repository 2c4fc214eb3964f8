<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>::GetToolTip()</name>
    <message>
        <source>File path:	%1
File size:	%2
Resolution:	%3 x %4
Frame rate:	%5 fps</source>
        <translation>Dateipfad:	%1
Dateigröße:	%2
Auflösung:	%3 x %4
Bildrate:	%5 fps</translation>
    </message>
</context>
<context>
    <name>::SetFileSize()</name>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
</context>
<context>
    <name>CommandLineArguments</name>
    <message>
        <source>Nothing was started: no arguments were given (a transfer needs -xfer and -id with a device number).</source>
        <translation>Es wurde nichts gestartet: Es wurden keine Argumente angegeben (eine Übertragung braucht -xfer und -id mit einer Gerätenummer).</translation>
    </message>
    <message>
        <source>Nothing was started: the option -xfer is missing.</source>
        <translation>Es wurde nichts gestartet: Die Option -xfer fehlt.</translation>
    </message>
    <message>
        <source>Nothing was started: the option -id is missing.</source>
        <translation>Es wurde nichts gestartet: Die Option -id fehlt.</translation>
    </message>
    <message>
        <source>Nothing was started: -id must be followed by a device number.</source>
        <translation>Es wurde nichts gestartet: Auf -id muss eine Gerätenummer folgen.</translation>
    </message>
    <message>
        <source>Nothing was started: &quot;%1&quot; is not a device number (0 to 4294967295).</source>
        <translation>Es wurde nichts gestartet: „%1“ ist keine Gerätenummer (0 bis 4294967295).</translation>
    </message>
</context>
<context>
    <name>DriveComboBox</name>
    <message>
        <source>DVD-ROM</source>
        <translation>DVD-ROM</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Click the link in the error message for more information</source>
        <translation>Klicken Sie auf den Link in der Fehlermeldung, um weitere Informationen zu erhalten</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
<context>
    <name>FerrioController</name>
    <message>
        <source>DVD Player</source>
        <translation>DVD-Player</translation>
    </message>
    <message>
        <source>Blu-ray Player</source>
        <translation>Blu-ray-Player</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>Fernseher</translation>
    </message>
    <message>
        <source>Playstation 3</source>
        <translation>Playstation 3</translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation>Mobiltelefon</translation>
    </message>
    <message>
        <source>You can only perform one transfer at a time with Tavo Roam. Please finish or close the current transfer before proceeding.</source>
        <translation>Mit Tavo Roam ist immer nur eine Übertragung gleichzeitig möglich. Bitte schließen Sie die aktuelle Übertragung ab oder beenden Sie sie, bevor Sie fortfahren.</translation>
    </message>
    <message>
        <source>Add Video Error</source>
        <translation>Fehler beim Hinzufügen des Videos</translation>
    </message>
    <message>
        <source>The file %1 is too large for a CD.</source>
        <translation>Die Datei %1 ist zu groß für eine CD.</translation>
    </message>
    <message>
        <source>Files can&apos;t be added to the disc in the drive: only a disc written as ISO 9660 takes more files. Insert a blank disc.</source>
        <translation>Zur Disc im Laufwerk können keine Dateien hinzugefügt werden: Nur eine als ISO 9660 geschriebene Disc nimmt weitere Dateien auf. Legen Sie eine leere Disc ein.</translation>
    </message>
    <message>
        <source>There is no room left for the disc image in the folder %1.</source>
        <translation>Im Ordner %1 ist kein Platz mehr für das Disc-Abbild.</translation>
    </message>
    <message>
        <source>Image file drive %1</source>
        <translation>Image-Datei-Laufwerk %1</translation>
    </message>
</context>
<context>
    <name>FerrioDlg</name>
    <message>
        <source>Tavo Roam</source>
        <translation>Tavo Roam</translation>
    </message>
    <message>
        <source>Welcome to Tavo Roam™</source>
        <translation>Willkommen bei Tavo Roam™</translation>
    </message>
    <message>
        <source>Tavo Roam™ makes it easy to watch your favorite videos on your DVD Player, Blu-ray Player, PlayStation® 3 or Digital Television by transferring them using a USB drive or by burning a disc.</source>
        <translation>Mit Tavo Roam™ sehen Sie Ihre Lieblingsvideos ganz einfach auf Ihrem DVD-Player, Blu-ray-Player, PlayStation® 3 oder Digitalfernseher: Übertragen Sie sie mit einem USB-Laufwerk oder brennen Sie eine Disc.</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to get started.</source>
        <translation>Klicken Sie auf „Weiter“, um zu beginnen.</translation>
    </message>
    <message>
        <source>Choose your device type</source>
        <translation>Wählen Sie Ihren Gerätetyp</translation>
    </message>
    <message>
        <source>Which type of Tavo Certified device do you have?</source>
        <translation>Welche Art von Tavo-zertifiziertem Gerät haben Sie?</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Empfohlen</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Help me choose&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Hilfe bei der Auswahl&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Choose a transfer method</source>
        <translation>Wählen Sie eine Übertragungsart</translation>
    </message>
    <message>
        <source>How would you like to transfer your videos?</source>
        <translation>Wie möchten Sie Ihre Videos übertragen?</translation>
    </message>
    <message>
        <source>Burn a CD/DVD</source>
        <translation>CD/DVD brennen</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB-Laufwerk</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Mehr erfahren&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Add or remove videos</source>
        <translation>Videos hinzufügen oder entfernen</translation>
    </message>
    <message>
        <source>Space remaining:</source>
        <translation>Freier Speicher:</translation>
    </message>
    <message>
        <source>No Drive</source>
        <translation>Kein Laufwerk</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your USB drive/disc is full. Please remove one or more videos to continue.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Ihr USB-Laufwerk bzw. Ihre Disc ist voll. Bitte entfernen Sie ein oder mehrere Videos, um fortzufahren.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>Total transfer time: </source>
        <translation>Gesamte Übertragungszeit: </translation>
    </message>
    <message>
        <source>Transferring videos</source>
        <translation>Videos werden übertragen</translation>
    </message>
    <message>
        <source>Converting video</source>
        <translation>Video wird konvertiert</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Wird gezählt...</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>Übertragung abgeschlossen</translation>
    </message>
    <message>
        <source>Tavo Roam™ has successfully transferred your videos to your disc/USB drive.  Your settings will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam™ hat Ihre Videos erfolgreich auf Ihre Disc bzw. Ihr USB-Laufwerk übertragen. Ihre Einstellungen werden gespeichert, damit die Übertragung auf dieses Gerät beim nächsten Mal schneller geht.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc/USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Um Ihr Video anzusehen, legen Sie die Disc ein bzw. schließen Sie das USB-Laufwerk an Ihr Tavo-zertifiziertes Gerät an. Viel Vergnügen!</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation>METHODE</translation>
    </message>
    <message>
        <source>VIDEOS</source>
        <translation>VIDEOS</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>ÜBERTRAGEN</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>No CD/DVD burner drive found.</source>
        <translation>Kein CD/DVD-Brenner gefunden.</translation>
    </message>
    <message>
        <source>No USB drive found. Please insert USB drive.</source>
        <translation>Kein USB-Laufwerk gefunden. Bitte schließen Sie ein USB-Laufwerk an.</translation>
    </message>
    <message>
        <source>There is no disc detected.  Please insert a disc or select another drive to continue.</source>
        <translation>Es wurde keine Disc erkannt. Bitte legen Sie eine Disc ein oder wählen Sie ein anderes Laufwerk, um fortzufahren.</translation>
    </message>
    <message>
        <source>There is no USB drive detected.  Please insert a USB drive or select another drive to continue.</source>
        <translation>Es wurde kein USB-Laufwerk erkannt. Bitte schließen Sie ein USB-Laufwerk an oder wählen Sie ein anderes Laufwerk, um fortzufahren.</translation>
    </message>
    <message>
        <source>Unable to write to the disc that is inserted. Please insert another disc to continue.</source>
        <translation>Die eingelegte Disc kann nicht beschrieben werden. Bitte legen Sie eine andere Disc ein, um fortzufahren.</translation>
    </message>
    <message>
        <source>Unable to write to the USB drive that is inserted. Please insert another USB drive to continue.</source>
        <translation>Das angeschlossene USB-Laufwerk kann nicht beschrieben werden. Bitte schließen Sie ein anderes USB-Laufwerk an, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your Disc is full.  Please insert another disc to continue.</source>
        <translation>Ihre Disc ist voll. Bitte legen Sie eine andere Disc ein, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your USB Drive is full.  Please remove one or more videos to continue.</source>
        <translation>Ihr USB-Laufwerk ist voll. Bitte entfernen Sie ein oder mehrere Videos, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your drive is full.  Please remove one or more videos to continue.</source>
        <translation>Ihr Laufwerk ist voll. Bitte entfernen Sie ein oder mehrere Videos, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your USB drive to continue.</source>
        <translation>Auf Ihrem USB-Laufwerk ist nicht genug freier Speicher für diese Übertragung. Bitte entfernen Sie ein oder mehrere Videos oder schaffen Sie Platz auf Ihrem USB-Laufwerk, um fortzufahren.</translation>
    </message>
    <message>
        <source>Your drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your hard drive to continue.</source>
        <translation>Auf Ihrem Laufwerk ist nicht genug freier Speicher für diese Übertragung. Bitte entfernen Sie ein oder mehrere Videos oder schaffen Sie Platz auf Ihrer Festplatte, um fortzufahren.</translation>
    </message>
    <message>
        <source>USB drive must be formatted %1.  Please insert another USB drive to continue.</source>
        <translation>Das USB-Laufwerk muss mit %1 formatiert sein. Bitte schließen Sie ein anderes USB-Laufwerk an, um fortzufahren.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig stellen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>If you choose to close window, your progress will be lost.</source>
        <translation>Wenn Sie das Fenster schließen, geht Ihr Fortschritt verloren.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer and close window?</source>
        <translation>Möchten Sie diese Übertragung wirklich abbrechen und das Fenster schließen?</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo HD Certified %1</source>
        <translation>Wählen Sie dies nur, wenn Sie ein Tavo-HD-zertifiziertes Gerät (%1) haben</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo 10 HD Certified %1</source>
        <translation>Wählen Sie dies nur, wenn Sie ein Tavo-10-HD-zertifiziertes Gerät (%1) haben</translation>
    </message>
    <message>
        <source>This choice will work with any Tavo Certified %1</source>
        <translation>Diese Auswahl funktioniert mit jedem Tavo-zertifizierten Gerät (%1)</translation>
    </message>
    <message>
        <source>Insert USB drive</source>
        <translation>USB-Laufwerk anschließen</translation>
    </message>
    <message>
        <source>Save to selected folder</source>
        <translation>Im ausgewählten Ordner speichern</translation>
    </message>
    <message>
        <source>Estimated remaining time:</source>
        <translation>Geschätzte Restzeit:</translation>
    </message>
    <message>
        <source>Select the output folder</source>
        <translation>Wählen Sie den Ausgabeordner</translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation>Video öffnen</translation>
    </message>
    <message>
        <source>Input files already in queue</source>
        <translation>Eingabedateien bereits in der Warteschlange</translation>
    </message>
    <message>
        <source>Tavo Roam did not add the following input files because they are already in the queue:

%1</source>
        <translation>Tavo Roam hat die folgenden Eingabedateien nicht hinzugefügt, weil sie bereits in der Warteschlange sind:

%1</translation>
    </message>
    <message>
        <source>Tavo Ferrio is unable to recognize the following files:</source>
        <translation>Tavo Ferrio kann die folgenden Dateien nicht erkennen:</translation>
    </message>
    <message>
        <source>Error %1: Tavo Software must be updated to convert this video.</source>
        <translation>Fehler %1: Die Tavo-Software muss aktualisiert werden, um dieses Video zu konvertieren.</translation>
    </message>
    <message>
        <source>Error %1: Can&apos;t download Tavo codec. Please check your internet connection and try again</source>
        <translation>Fehler %1: Der Tavo-Codec kann nicht heruntergeladen werden. Bitte prüfen Sie Ihre Internetverbindung und versuchen Sie es erneut</translation>
    </message>
    <message>
        <source>Invalid Files</source>
        <translation>Ungültige Dateien</translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation>Wird analysiert...</translation>
    </message>
    <message>
        <source>Analyzing... %1/%2</source>
        <translation>Wird analysiert... %1/%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Dateiinformationen</translation>
    </message>
    <message>
        <source>Why do some file types take longer to transfer than others?</source>
        <translation>Warum dauert die Übertragung mancher Dateitypen länger als die anderer?</translation>
    </message>
    <message>
        <source>Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo Certified device. 

Larger files might also take longer to transfer than smaller files.</source>
        <translation>Tavo Roam muss Ihre Dateien eventuell konvertieren, damit sie mit Ihrem Tavo-zertifizierten Gerät kompatibel sind. 

Größere Dateien brauchen für die Übertragung unter Umständen auch länger als kleinere.</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam hat Ihre Videos erfolgreich auf Ihre CD/DVD übertragen. Ihre Auswahl wird gespeichert, damit die Übertragung auf dieses Gerät beim nächsten Mal schneller geht.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc into your Tavo Certified device and enjoy!</source>
        <translation>Um Ihr Video anzusehen, legen Sie die Disc in Ihr Tavo-zertifiziertes Gerät ein. Viel Vergnügen!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam hat Ihre Videos erfolgreich auf Ihr USB-Laufwerk übertragen. Ihre Auswahl wird gespeichert, damit die Übertragung auf dieses Gerät beim nächsten Mal schneller geht.</translation>
    </message>
    <message>
        <source>To watch your video, insert the USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Um Ihr Video anzusehen, schließen Sie das USB-Laufwerk an Ihr Tavo-zertifiziertes Gerät an. Viel Vergnügen!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam hat Ihre Videos erfolgreich auf Ihren Computer übertragen. Ihre Auswahl wird gespeichert, damit die Übertragung auf dieses Gerät beim nächsten Mal schneller geht.</translation>
    </message>
    <message>
        <source>Burning disc</source>
        <translation>Disc wird gebrannt</translation>
    </message>
    <message>
        <source>Transferring to USB drive</source>
        <translation>Übertragung auf USB-Laufwerk</translation>
    </message>
    <message>
        <source>Transferring to selected folder</source>
        <translation>Übertragung in den ausgewählten Ordner</translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation>Übertragung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Converting video %1 of %2</source>
        <translation>Video %1 von %2 wird konvertiert</translation>
    </message>
    <message>
        <source>Transfer canceled.</source>
        <translation>Übertragung abgebrochen.</translation>
    </message>
    <message>
        <source>Error %1: There was an error with the file %2 and the file cannot be converted. The transfer cannot be completed.</source>
        <translation>Fehler %1: Bei der Datei %2 ist ein Fehler aufgetreten, sie kann nicht konvertiert werden. Die Übertragung kann nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Error: %1. There was an error with the file %2 and the file cannot be converted. 

Would you like to continue with transferring the remaing files? </source>
        <translation>Fehler: %1. Bei der Datei %2 ist ein Fehler aufgetreten, sie kann nicht konvertiert werden. 

Möchten Sie mit der Übertragung der übrigen Dateien fortfahren? </translation>
    </message>
    <message>
        <source>Transferring videos %1 of %2</source>
        <translation>Videos werden übertragen: %1 von %2</translation>
    </message>
    <message>
        <source>Transfer completed.</source>
        <translation>Übertragung abgeschlossen.</translation>
    </message>
    <message>
        <source>If you choose to cancel the transfer process, your progress will be lost.</source>
        <translation>Wenn Sie die Übertragung abbrechen, geht Ihr Fortschritt verloren.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer?</source>
        <translation>Möchten Sie diese Übertragung wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Downloading Tavo codecs</source>
        <translation>Tavo-Codecs werden heruntergeladen</translation>
    </message>
    <message>
        <source>Tavo Software must be updated to convert this video.</source>
        <translation>Die Tavo-Software muss aktualisiert werden, um dieses Video zu konvertieren.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1-Dateien</translation>
    </message>
    <message>
        <source>The disc in the drive holds data. Writing your videos erases everything on it. Erase the disc and continue?</source>
        <translation>Die Disc im Laufwerk enthält Daten. Beim Schreiben Ihrer Videos wird alles darauf gelöscht. Disc löschen und fortfahren?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>The work folder %1 does not have enough free space to convert these videos.  Please remove one or more videos or make room in the work folder to continue.</source>
        <translation>Der Arbeitsordner %1 hat nicht genug freien Speicherplatz, um diese Videos zu konvertieren.  Entfernen Sie ein oder mehrere Videos oder schaffen Sie Platz im Arbeitsordner, um fortzufahren.</translation>
    </message>
</context>
<context>
    <name>FileInfoModel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Transfer Time</source>
        <translation>Übertragungszeit</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>Konvertierungsfehler</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Burning</source>
        <translation>Wird gebrannt</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>Wird übertragen</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>MB</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>TB</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>HelpChooseDialog</name>
    <message>
        <source>Help choose your device type</source>
        <translation>Hilfe bei der Wahl des Gerätetyps</translation>
    </message>
    <message>
        <source>The recommended option will be compatible with any Tavo Certified device.  If you are unsure which type of device you have, always choose the recommended option.</source>
        <translation>Die empfohlene Option ist mit jedem Tavo-zertifizierten Gerät kompatibel. Wenn Sie nicht sicher sind, welchen Gerätetyp Sie haben, wählen Sie immer die empfohlene Option.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more about Tavo Certified devices&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Mehr über Tavo-zertifizierte Geräte erfahren&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>SuperComboBox</name>
    <message>
        <source>DVD</source>
        <translation>DVD</translation>
    </message>
    <message>
        <source>drive</source>
        <translation>Laufwerk</translation>
    </message>
</context>
<context>
    <name>TransferFileThread</name>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>Die Datei %1 ist nicht mehr vorhanden.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The destination folder %1 does not exist.</source>
        <translation>Der Zielordner %1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>The destination %1 cannot be written to.</source>
        <translation>In das Ziel %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>There is not enough free space on the destination to copy %1.</source>
        <translation>Am Ziel ist nicht genug freier Speicher, um %1 zu kopieren.</translation>
    </message>
    <message>
        <source>The file %1 is too large for the file system of the destination.</source>
        <translation>Die Datei %1 ist zu groß für das Dateisystem des Ziels.</translation>
    </message>
    <message>
        <source>Copying %1 to %2 failed: %3.</source>
        <translation>Das Kopieren von %1 nach %2 ist fehlgeschlagen: %3.</translation>
    </message>
    <message>
        <source>The files could not be written to the disc.</source>
        <translation>Die Dateien konnten nicht auf die Disc geschrieben werden.</translation>
    </message>
    <message>
        <source>No destination was chosen.</source>
        <translation>Es wurde kein Ziel ausgewählt.</translation>
    </message>
    <message>
        <source>The file %1 changed while it was being transferred.</source>
        <translation>Die Datei %1 wurde während der Übertragung geändert.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 ist ein Gerät, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a file.</source>
        <translation>%1 ist eine Pipe, keine Datei.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 ist ein Ordner, keine Datei.</translation>
    </message>
</context>
<context>
    <name>UnsupportedVideoDialog</name>
    <message>
        <source>Unsupported Video</source>
        <translation>Nicht unterstütztes Video</translation>
    </message>
    <message>
        <source>We are sorry, but Tavo Roam does not support this file type</source>
        <translation>Leider unterstützt Tavo Roam diesen Dateityp nicht</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Mehr erfahren&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VideoFileTranscoder</name>
    <message>
        <source>Downloading Tavo codecs...</source>
        <translation>Tavo-Codecs werden heruntergeladen...</translation>
    </message>
</context>
</TS>
