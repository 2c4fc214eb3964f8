<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>::GetToolTip()</name>
    <message>
        <source>File path:	%1
File size:	%2
Resolution:	%3 x %4
Frame rate:	%5 fps</source>
        <translation>Percorso del file:	%1
Dimensione del file:	%2
Risoluzione:	%3 x %4
Frequenza fotogrammi:	%5 fps</translation>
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
        <translation>Non è stato avviato nulla: nessun argomento indicato (un trasferimento richiede -xfer e -id con un numero di dispositivo).</translation>
    </message>
    <message>
        <source>Nothing was started: the option -xfer is missing.</source>
        <translation>Non è stato avviato nulla: manca l&apos;opzione -xfer.</translation>
    </message>
    <message>
        <source>Nothing was started: the option -id is missing.</source>
        <translation>Non è stato avviato nulla: manca l&apos;opzione -id.</translation>
    </message>
    <message>
        <source>Nothing was started: -id must be followed by a device number.</source>
        <translation>Non è stato avviato nulla: -id deve essere seguito da un numero di dispositivo.</translation>
    </message>
    <message>
        <source>Nothing was started: &quot;%1&quot; is not a device number (0 to 4294967295).</source>
        <translation>Non è stato avviato nulla: &quot;%1&quot; non è un numero di dispositivo (da 0 a 4294967295).</translation>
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
        <translation>Fai clic sul collegamento nel messaggio di errore per ulteriori informazioni</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>FerrioController</name>
    <message>
        <source>DVD Player</source>
        <translation>Lettore DVD</translation>
    </message>
    <message>
        <source>Blu-ray Player</source>
        <translation>Lettore Blu-ray</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>Televisore</translation>
    </message>
    <message>
        <source>Playstation 3</source>
        <translation>Playstation 3</translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation>Telefono cellulare</translation>
    </message>
    <message>
        <source>You can only perform one transfer at a time with Tavo Roam. Please finish or close the current transfer before proceeding.</source>
        <translation>Con Tavo Roam puoi eseguire un solo trasferimento alla volta. Completa o chiudi il trasferimento in corso prima di procedere.</translation>
    </message>
    <message>
        <source>Add Video Error</source>
        <translation>Errore di aggiunta video</translation>
    </message>
    <message>
        <source>The file %1 is too large for a CD.</source>
        <translation>Il file %1 è troppo grande per un CD.</translation>
    </message>
    <message>
        <source>Files can&apos;t be added to the disc in the drive: only a disc written as ISO 9660 takes more files. Insert a blank disc.</source>
        <translation>Impossibile aggiungere file al disco nell&apos;unità: solo un disco scritto come ISO 9660 accetta altri file. Inserire un disco vuoto.</translation>
    </message>
    <message>
        <source>There is no room left for the disc image in the folder %1.</source>
        <translation>Non c&apos;è più spazio per l&apos;immagine del disco nella cartella %1.</translation>
    </message>
    <message>
        <source>Image file drive %1</source>
        <translation>Unità file immagine %1</translation>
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
        <translation>Benvenuto in Tavo Roam™</translation>
    </message>
    <message>
        <source>Tavo Roam™ makes it easy to watch your favorite videos on your DVD Player, Blu-ray Player, PlayStation® 3 or Digital Television by transferring them using a USB drive or by burning a disc.</source>
        <translation>Con Tavo Roam™ guardare i tuoi video preferiti sul lettore DVD, sul lettore Blu-ray, sulla PlayStation® 3 o sul televisore digitale è facile: trasferiscili con un&apos;unità USB o masterizzali su un disco.</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to get started.</source>
        <translation>Fai clic su «Avanti» per iniziare.</translation>
    </message>
    <message>
        <source>Choose your device type</source>
        <translation>Scegli il tipo di dispositivo</translation>
    </message>
    <message>
        <source>Which type of Tavo Certified device do you have?</source>
        <translation>Che tipo di dispositivo certificato Tavo possiedi?</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Consigliato</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Help me choose&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Aiutami a scegliere&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Choose a transfer method</source>
        <translation>Scegli un metodo di trasferimento</translation>
    </message>
    <message>
        <source>How would you like to transfer your videos?</source>
        <translation>Come vuoi trasferire i tuoi video?</translation>
    </message>
    <message>
        <source>Burn a CD/DVD</source>
        <translation>Masterizza un CD/DVD</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>Unità USB</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Ulteriori informazioni&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Add or remove videos</source>
        <translation>Aggiungi o rimuovi video</translation>
    </message>
    <message>
        <source>Space remaining:</source>
        <translation>Spazio disponibile:</translation>
    </message>
    <message>
        <source>No Drive</source>
        <translation>Nessuna unità</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your USB drive/disc is full. Please remove one or more videos to continue.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;L&apos;unità USB o il disco è pieno. Rimuovi uno o più video per continuare.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Cartella di destinazione</translation>
    </message>
    <message>
        <source>Total transfer time: </source>
        <translation>Tempo di trasferimento: </translation>
    </message>
    <message>
        <source>Transferring videos</source>
        <translation>Trasferimento dei video</translation>
    </message>
    <message>
        <source>Converting video</source>
        <translation>Conversione del video</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Calcolo in corso...</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>Trasferimento completato</translation>
    </message>
    <message>
        <source>Tavo Roam™ has successfully transferred your videos to your disc/USB drive.  Your settings will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam™ ha trasferito correttamente i tuoi video sul disco o sull&apos;unità USB. Le impostazioni verranno salvate per rendere più rapido il prossimo trasferimento su questo dispositivo.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc/USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Per guardare il video, inserisci il disco o l&apos;unità USB nel tuo dispositivo certificato Tavo. Buona visione!</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>DISPOSITIVO</translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation>METODO</translation>
    </message>
    <message>
        <source>VIDEOS</source>
        <translation>VIDEO</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>TRASFERIMENTO</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>No CD/DVD burner drive found.</source>
        <translation>Nessun masterizzatore CD/DVD trovato.</translation>
    </message>
    <message>
        <source>No USB drive found. Please insert USB drive.</source>
        <translation>Nessuna unità USB trovata. Inserisci un&apos;unità USB.</translation>
    </message>
    <message>
        <source>There is no disc detected.  Please insert a disc or select another drive to continue.</source>
        <translation>Nessun disco rilevato. Inserisci un disco o seleziona un&apos;altra unità per continuare.</translation>
    </message>
    <message>
        <source>There is no USB drive detected.  Please insert a USB drive or select another drive to continue.</source>
        <translation>Nessuna unità USB rilevata. Inserisci un&apos;unità USB o seleziona un&apos;altra unità per continuare.</translation>
    </message>
    <message>
        <source>Unable to write to the disc that is inserted. Please insert another disc to continue.</source>
        <translation>Impossibile scrivere sul disco inserito. Inserisci un altro disco per continuare.</translation>
    </message>
    <message>
        <source>Unable to write to the USB drive that is inserted. Please insert another USB drive to continue.</source>
        <translation>Impossibile scrivere sull&apos;unità USB inserita. Inserisci un&apos;altra unità USB per continuare.</translation>
    </message>
    <message>
        <source>Your Disc is full.  Please insert another disc to continue.</source>
        <translation>Il disco è pieno. Inserisci un altro disco per continuare.</translation>
    </message>
    <message>
        <source>Your USB Drive is full.  Please remove one or more videos to continue.</source>
        <translation>L&apos;unità USB è piena. Rimuovi uno o più video per continuare.</translation>
    </message>
    <message>
        <source>Your drive is full.  Please remove one or more videos to continue.</source>
        <translation>L&apos;unità è piena. Rimuovi uno o più video per continuare.</translation>
    </message>
    <message>
        <source>Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your USB drive to continue.</source>
        <translation>Sull&apos;unità USB non c&apos;è abbastanza spazio libero per questo trasferimento. Rimuovi uno o più video o libera spazio sull&apos;unità USB per continuare.</translation>
    </message>
    <message>
        <source>Your drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your hard drive to continue.</source>
        <translation>Sull&apos;unità non c&apos;è abbastanza spazio libero per questo trasferimento. Rimuovi uno o più video o libera spazio sul disco rigido per continuare.</translation>
    </message>
    <message>
        <source>USB drive must be formatted %1.  Please insert another USB drive to continue.</source>
        <translation>L&apos;unità USB deve essere formattata in %1. Inserisci un&apos;altra unità USB per continuare.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fine</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Attenzione</translation>
    </message>
    <message>
        <source>If you choose to close window, your progress will be lost.</source>
        <translation>Se chiudi la finestra, i progressi andranno persi.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer and close window?</source>
        <translation>Vuoi davvero annullare questo trasferimento e chiudere la finestra?</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo HD Certified %1</source>
        <translation>Scegli questa opzione solo se hai un dispositivo certificato Tavo HD (%1)</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo 10 HD Certified %1</source>
        <translation>Scegli questa opzione solo se hai un dispositivo certificato Tavo 10 HD (%1)</translation>
    </message>
    <message>
        <source>This choice will work with any Tavo Certified %1</source>
        <translation>Questa scelta funziona con qualsiasi dispositivo certificato Tavo (%1)</translation>
    </message>
    <message>
        <source>Insert USB drive</source>
        <translation>Inserisci un&apos;unità USB</translation>
    </message>
    <message>
        <source>Save to selected folder</source>
        <translation>Salva nella cartella selezionata</translation>
    </message>
    <message>
        <source>Estimated remaining time:</source>
        <translation>Tempo rimanente stimato:</translation>
    </message>
    <message>
        <source>Select the output folder</source>
        <translation>Seleziona la cartella di destinazione</translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation>Apri video</translation>
    </message>
    <message>
        <source>Input files already in queue</source>
        <translation>File di input già in coda</translation>
    </message>
    <message>
        <source>Tavo Roam did not add the following input files because they are already in the queue:

%1</source>
        <translation>Tavo Roam non ha aggiunto i seguenti file di input perché sono già in coda:

%1</translation>
    </message>
    <message>
        <source>Tavo Ferrio is unable to recognize the following files:</source>
        <translation>Tavo Ferrio non riesce a riconoscere i seguenti file:</translation>
    </message>
    <message>
        <source>Error %1: Tavo Software must be updated to convert this video.</source>
        <translation>Errore %1: per convertire questo video è necessario aggiornare il software Tavo.</translation>
    </message>
    <message>
        <source>Error %1: Can&apos;t download Tavo codec. Please check your internet connection and try again</source>
        <translation>Errore %1: impossibile scaricare il codec Tavo. Controlla la connessione a Internet e riprova</translation>
    </message>
    <message>
        <source>Invalid Files</source>
        <translation>File non validi</translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation>Analisi in corso...</translation>
    </message>
    <message>
        <source>Analyzing... %1/%2</source>
        <translation>Analisi in corso... %1/%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informazioni sul file</translation>
    </message>
    <message>
        <source>Why do some file types take longer to transfer than others?</source>
        <translation>Perché alcuni tipi di file richiedono più tempo per il trasferimento di altri?</translation>
    </message>
    <message>
        <source>Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo Certified device. 

Larger files might also take longer to transfer than smaller files.</source>
        <translation>Tavo Roam potrebbe dover convertire i tuoi file per renderli compatibili con il tuo dispositivo certificato Tavo. 

Anche i file più grandi possono richiedere più tempo per il trasferimento rispetto a quelli più piccoli.</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam ha trasferito correttamente i tuoi video sul CD/DVD. Le tue scelte verranno salvate per rendere più rapido il prossimo trasferimento su questo dispositivo.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc into your Tavo Certified device and enjoy!</source>
        <translation>Per guardare il video, inserisci il disco nel tuo dispositivo certificato Tavo. Buona visione!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam ha trasferito correttamente i tuoi video sull&apos;unità USB. Le tue scelte verranno salvate per rendere più rapido il prossimo trasferimento su questo dispositivo.</translation>
    </message>
    <message>
        <source>To watch your video, insert the USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Per guardare il video, collega l&apos;unità USB al tuo dispositivo certificato Tavo. Buona visione!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam ha trasferito correttamente i tuoi video sul computer. Le tue scelte verranno salvate per rendere più rapido il prossimo trasferimento su questo dispositivo.</translation>
    </message>
    <message>
        <source>Burning disc</source>
        <translation>Masterizzazione del disco</translation>
    </message>
    <message>
        <source>Transferring to USB drive</source>
        <translation>Trasferimento sull&apos;unità USB</translation>
    </message>
    <message>
        <source>Transferring to selected folder</source>
        <translation>Trasferimento nella cartella selezionata</translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation>Trasferimento non riuscito</translation>
    </message>
    <message>
        <source>Converting video %1 of %2</source>
        <translation>Conversione del video %1 di %2</translation>
    </message>
    <message>
        <source>Transfer canceled.</source>
        <translation>Trasferimento annullato.</translation>
    </message>
    <message>
        <source>Error %1: There was an error with the file %2 and the file cannot be converted. The transfer cannot be completed.</source>
        <translation>Errore %1: si è verificato un errore con il file %2, che non può essere convertito. Impossibile completare il trasferimento.</translation>
    </message>
    <message>
        <source>Error: %1. There was an error with the file %2 and the file cannot be converted. 

Would you like to continue with transferring the remaing files? </source>
        <translation>Errore: %1. Si è verificato un errore con il file %2, che non può essere convertito. 

Vuoi continuare con il trasferimento dei file rimanenti? </translation>
    </message>
    <message>
        <source>Transferring videos %1 of %2</source>
        <translation>Trasferimento dei video: %1 di %2</translation>
    </message>
    <message>
        <source>Transfer completed.</source>
        <translation>Trasferimento completato.</translation>
    </message>
    <message>
        <source>If you choose to cancel the transfer process, your progress will be lost.</source>
        <translation>Se annulli il trasferimento, i progressi andranno persi.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer?</source>
        <translation>Vuoi davvero annullare questo trasferimento?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source>Downloading Tavo codecs</source>
        <translation>Download dei codec Tavo</translation>
    </message>
    <message>
        <source>Tavo Software must be updated to convert this video.</source>
        <translation>Per convertire questo video è necessario aggiornare il software Tavo.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Vuoi continuare?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>File %1</translation>
    </message>
    <message>
        <source>The disc in the drive holds data. Writing your videos erases everything on it. Erase the disc and continue?</source>
        <translation>Il disco nell&apos;unità contiene dati. La scrittura dei video cancella tutto il suo contenuto. Cancellare il disco e continuare?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Cancella</translation>
    </message>
    <message>
        <source>The work folder %1 does not have enough free space to convert these videos.  Please remove one or more videos or make room in the work folder to continue.</source>
        <translation>La cartella di lavoro %1 non ha spazio libero sufficiente per convertire questi video.  Rimuovere uno o più video o liberare spazio nella cartella di lavoro per continuare.</translation>
    </message>
</context>
<context>
    <name>FileInfoModel</name>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Avanzamento</translation>
    </message>
    <message>
        <source>Transfer Time</source>
        <translation>Tempo stimato</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>In attesa</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>In corso</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>Errore di conversione</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Pronto</translation>
    </message>
    <message>
        <source>Burning</source>
        <translation>Masterizzazione</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>Trasferimento</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annullato</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Completato</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Sconosciuto</translation>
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
        <translation>Non riuscito</translation>
    </message>
</context>
<context>
    <name>HelpChooseDialog</name>
    <message>
        <source>Help choose your device type</source>
        <translation>Aiuto per la scelta del tipo di dispositivo</translation>
    </message>
    <message>
        <source>The recommended option will be compatible with any Tavo Certified device.  If you are unsure which type of device you have, always choose the recommended option.</source>
        <translation>L&apos;opzione consigliata è compatibile con qualsiasi dispositivo certificato Tavo. Se non sai con certezza che tipo di dispositivo possiedi, scegli sempre l&apos;opzione consigliata.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more about Tavo Certified devices&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Ulteriori informazioni sui dispositivi certificati Tavo&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>unità</translation>
    </message>
</context>
<context>
    <name>TransferFileThread</name>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>Il file %1 non esiste più.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Impossibile leggere il file %1: %2.</translation>
    </message>
    <message>
        <source>The destination folder %1 does not exist.</source>
        <translation>La cartella di destinazione %1 non esiste.</translation>
    </message>
    <message>
        <source>The destination %1 cannot be written to.</source>
        <translation>Impossibile scrivere nella destinazione %1.</translation>
    </message>
    <message>
        <source>There is not enough free space on the destination to copy %1.</source>
        <translation>Nella destinazione non c&apos;è abbastanza spazio libero per copiare %1.</translation>
    </message>
    <message>
        <source>The file %1 is too large for the file system of the destination.</source>
        <translation>Il file %1 è troppo grande per il file system della destinazione.</translation>
    </message>
    <message>
        <source>Copying %1 to %2 failed: %3.</source>
        <translation>Copia di %1 in %2 non riuscita: %3.</translation>
    </message>
    <message>
        <source>The files could not be written to the disc.</source>
        <translation>Impossibile scrivere i file sul disco.</translation>
    </message>
    <message>
        <source>No destination was chosen.</source>
        <translation>Non è stata scelta alcuna destinazione.</translation>
    </message>
    <message>
        <source>The file %1 changed while it was being transferred.</source>
        <translation>Il file %1 è stato modificato durante il trasferimento.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 è un dispositivo, non un file.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a file.</source>
        <translation>%1 è una pipe, non un file.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 non è un file normale.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 è una cartella, non un file.</translation>
    </message>
</context>
<context>
    <name>UnsupportedVideoDialog</name>
    <message>
        <source>Unsupported Video</source>
        <translation>Video non supportato</translation>
    </message>
    <message>
        <source>We are sorry, but Tavo Roam does not support this file type</source>
        <translation>Siamo spiacenti, Tavo Roam non supporta questo tipo di file</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Ulteriori informazioni&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VideoFileTranscoder</name>
    <message>
        <source>Downloading Tavo codecs...</source>
        <translation>Download dei codec Tavo...</translation>
    </message>
</context>
</TS>
