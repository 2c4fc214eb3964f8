<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>::GetToolTip()</name>
    <message>
        <source>File path:	%1
File size:	%2
Resolution:	%3 x %4
Frame rate:	%5 fps</source>
        <translation>Chemin du fichier :	%1
Taille du fichier :	%2
Résolution :	%3 x %4
Fréquence d&apos;images :	%5 images/s</translation>
    </message>
</context>
<context>
    <name>::SetFileSize()</name>
    <message>
        <source>%1 GB</source>
        <translation>%1 Go</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
</context>
<context>
    <name>CommandLineArguments</name>
    <message>
        <source>Nothing was started: no arguments were given (a transfer needs -xfer and -id with a device number).</source>
        <translation>Rien n&apos;a été lancé : aucun argument n&apos;a été donné (un transfert demande -xfer et -id suivi d&apos;un numéro d&apos;appareil).</translation>
    </message>
    <message>
        <source>Nothing was started: the option -xfer is missing.</source>
        <translation>Rien n&apos;a été lancé : l&apos;option -xfer manque.</translation>
    </message>
    <message>
        <source>Nothing was started: the option -id is missing.</source>
        <translation>Rien n&apos;a été lancé : l&apos;option -id manque.</translation>
    </message>
    <message>
        <source>Nothing was started: -id must be followed by a device number.</source>
        <translation>Rien n&apos;a été lancé : -id doit être suivi d&apos;un numéro d&apos;appareil.</translation>
    </message>
    <message>
        <source>Nothing was started: &quot;%1&quot; is not a device number (0 to 4294967295).</source>
        <translation>Rien n&apos;a été lancé : « %1 » n&apos;est pas un numéro d&apos;appareil (0 à 4294967295).</translation>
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
        <translation>Ordinateur</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Click the link in the error message for more information</source>
        <translation>Cliquez sur le lien du message d&apos;erreur pour en savoir plus</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
</context>
<context>
    <name>FerrioController</name>
    <message>
        <source>DVD Player</source>
        <translation>Lecteur DVD</translation>
    </message>
    <message>
        <source>Blu-ray Player</source>
        <translation>Lecteur Blu-ray</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>Téléviseur</translation>
    </message>
    <message>
        <source>Playstation 3</source>
        <translation>Playstation 3</translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation>Téléphone mobile</translation>
    </message>
    <message>
        <source>You can only perform one transfer at a time with Tavo Roam. Please finish or close the current transfer before proceeding.</source>
        <translation>Tavo Roam ne peut effectuer qu&apos;un seul transfert à la fois. Terminez ou fermez le transfert en cours avant de continuer.</translation>
    </message>
    <message>
        <source>Add Video Error</source>
        <translation>Erreur d&apos;ajout de vidéo</translation>
    </message>
    <message>
        <source>The file %1 is too large for a CD.</source>
        <translation>Le fichier %1 est trop volumineux pour un CD.</translation>
    </message>
    <message>
        <source>Files can&apos;t be added to the disc in the drive: only a disc written as ISO 9660 takes more files. Insert a blank disc.</source>
        <translation>Impossible d&apos;ajouter des fichiers au disque dans le lecteur : seul un disque gravé en ISO 9660 accepte d&apos;autres fichiers. Insérez un disque vierge.</translation>
    </message>
    <message>
        <source>There is no room left for the disc image in the folder %1.</source>
        <translation>Il n&apos;y a plus de place pour l&apos;image du disque dans le dossier %1.</translation>
    </message>
    <message>
        <source>Image file drive %1</source>
        <translation>Lecteur de fichier image %1</translation>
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
        <translation>Bienvenue dans Tavo Roam™</translation>
    </message>
    <message>
        <source>Tavo Roam™ makes it easy to watch your favorite videos on your DVD Player, Blu-ray Player, PlayStation® 3 or Digital Television by transferring them using a USB drive or by burning a disc.</source>
        <translation>Avec Tavo Roam™, regardez facilement vos vidéos préférées sur votre lecteur DVD, votre lecteur Blu-ray, votre PlayStation® 3 ou votre téléviseur numérique : transférez-les à l&apos;aide d&apos;une clé USB ou gravez-les sur un disque.</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to get started.</source>
        <translation>Cliquez sur « Suivant » pour commencer.</translation>
    </message>
    <message>
        <source>Choose your device type</source>
        <translation>Choisissez votre type d&apos;appareil</translation>
    </message>
    <message>
        <source>Which type of Tavo Certified device do you have?</source>
        <translation>Quel type d&apos;appareil certifié Tavo possédez-vous ?</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Recommandé</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Help me choose&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Aidez-moi à choisir&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Choose a transfer method</source>
        <translation>Choisissez un mode de transfert</translation>
    </message>
    <message>
        <source>How would you like to transfer your videos?</source>
        <translation>Comment souhaitez-vous transférer vos vidéos ?</translation>
    </message>
    <message>
        <source>Burn a CD/DVD</source>
        <translation>Graver un CD/DVD</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>Clé USB</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>Ordinateur</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;En savoir plus&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Add or remove videos</source>
        <translation>Ajouter ou supprimer des vidéos</translation>
    </message>
    <message>
        <source>Space remaining:</source>
        <translation>Espace restant :</translation>
    </message>
    <message>
        <source>No Drive</source>
        <translation>Aucun lecteur</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your USB drive/disc is full. Please remove one or more videos to continue.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Votre clé USB ou votre disque est plein. Supprimez une ou plusieurs vidéos pour continuer.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de destination</translation>
    </message>
    <message>
        <source>Total transfer time: </source>
        <translation>Durée totale du transfert : </translation>
    </message>
    <message>
        <source>Transferring videos</source>
        <translation>Transfert des vidéos</translation>
    </message>
    <message>
        <source>Converting video</source>
        <translation>Conversion de la vidéo</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>Calcul en cours...</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>Transfert terminé</translation>
    </message>
    <message>
        <source>Tavo Roam™ has successfully transferred your videos to your disc/USB drive.  Your settings will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam™ a bien transféré vos vidéos sur votre disque ou votre clé USB. Vos réglages seront enregistrés pour que le prochain transfert vers cet appareil soit plus rapide.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc/USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Pour regarder votre vidéo, insérez le disque ou la clé USB dans votre appareil certifié Tavo. Bon visionnage !</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>APPAREIL</translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation>MODE</translation>
    </message>
    <message>
        <source>VIDEOS</source>
        <translation>VIDÉOS</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>TRANSFERT</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>No CD/DVD burner drive found.</source>
        <translation>Aucun graveur de CD/DVD trouvé.</translation>
    </message>
    <message>
        <source>No USB drive found. Please insert USB drive.</source>
        <translation>Aucune clé USB trouvée. Insérez une clé USB.</translation>
    </message>
    <message>
        <source>There is no disc detected.  Please insert a disc or select another drive to continue.</source>
        <translation>Aucun disque détecté. Insérez un disque ou choisissez un autre lecteur pour continuer.</translation>
    </message>
    <message>
        <source>There is no USB drive detected.  Please insert a USB drive or select another drive to continue.</source>
        <translation>Aucune clé USB détectée. Insérez une clé USB ou choisissez un autre lecteur pour continuer.</translation>
    </message>
    <message>
        <source>Unable to write to the disc that is inserted. Please insert another disc to continue.</source>
        <translation>Impossible d&apos;écrire sur le disque inséré. Insérez un autre disque pour continuer.</translation>
    </message>
    <message>
        <source>Unable to write to the USB drive that is inserted. Please insert another USB drive to continue.</source>
        <translation>Impossible d&apos;écrire sur la clé USB insérée. Insérez une autre clé USB pour continuer.</translation>
    </message>
    <message>
        <source>Your Disc is full.  Please insert another disc to continue.</source>
        <translation>Votre disque est plein. Insérez un autre disque pour continuer.</translation>
    </message>
    <message>
        <source>Your USB Drive is full.  Please remove one or more videos to continue.</source>
        <translation>Votre clé USB est pleine. Supprimez une ou plusieurs vidéos pour continuer.</translation>
    </message>
    <message>
        <source>Your drive is full.  Please remove one or more videos to continue.</source>
        <translation>Votre lecteur est plein. Supprimez une ou plusieurs vidéos pour continuer.</translation>
    </message>
    <message>
        <source>Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your USB drive to continue.</source>
        <translation>Votre clé USB n&apos;a pas assez d&apos;espace libre pour ce transfert. Supprimez une ou plusieurs vidéos ou libérez de la place sur votre clé USB pour continuer.</translation>
    </message>
    <message>
        <source>Your drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your hard drive to continue.</source>
        <translation>Votre lecteur n&apos;a pas assez d&apos;espace libre pour ce transfert. Supprimez une ou plusieurs vidéos ou libérez de la place sur votre disque dur pour continuer.</translation>
    </message>
    <message>
        <source>USB drive must be formatted %1.  Please insert another USB drive to continue.</source>
        <translation>La clé USB doit être formatée en %1. Insérez une autre clé USB pour continuer.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>If you choose to close window, your progress will be lost.</source>
        <translation>Si vous fermez la fenêtre, votre progression sera perdue.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer and close window?</source>
        <translation>Voulez-vous vraiment annuler ce transfert et fermer la fenêtre ?</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo HD Certified %1</source>
        <translation>Ne choisissez cette option que si vous possédez un appareil certifié Tavo HD (%1)</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo 10 HD Certified %1</source>
        <translation>Ne choisissez cette option que si vous possédez un appareil certifié Tavo 10 HD (%1)</translation>
    </message>
    <message>
        <source>This choice will work with any Tavo Certified %1</source>
        <translation>Ce choix fonctionne avec tout appareil certifié Tavo (%1)</translation>
    </message>
    <message>
        <source>Insert USB drive</source>
        <translation>Insérez une clé USB</translation>
    </message>
    <message>
        <source>Save to selected folder</source>
        <translation>Enregistrer dans le dossier choisi</translation>
    </message>
    <message>
        <source>Estimated remaining time:</source>
        <translation>Temps restant estimé :</translation>
    </message>
    <message>
        <source>Select the output folder</source>
        <translation>Choisissez le dossier de destination</translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation>Ouvrir une vidéo</translation>
    </message>
    <message>
        <source>Input files already in queue</source>
        <translation>Fichiers déjà dans la file d&apos;attente</translation>
    </message>
    <message>
        <source>Tavo Roam did not add the following input files because they are already in the queue:

%1</source>
        <translation>Tavo Roam n&apos;a pas ajouté les fichiers suivants, car ils sont déjà dans la file d&apos;attente :

%1</translation>
    </message>
    <message>
        <source>Tavo Ferrio is unable to recognize the following files:</source>
        <translation>Tavo Ferrio ne reconnaît pas les fichiers suivants :</translation>
    </message>
    <message>
        <source>Error %1: Tavo Software must be updated to convert this video.</source>
        <translation>Erreur %1 : le logiciel Tavo doit être mis à jour pour convertir cette vidéo.</translation>
    </message>
    <message>
        <source>Error %1: Can&apos;t download Tavo codec. Please check your internet connection and try again</source>
        <translation>Erreur %1 : impossible de télécharger le codec Tavo. Vérifiez votre connexion Internet et réessayez</translation>
    </message>
    <message>
        <source>Invalid Files</source>
        <translation>Fichiers non valides</translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation>Analyse en cours...</translation>
    </message>
    <message>
        <source>Analyzing... %1/%2</source>
        <translation>Analyse en cours... %1/%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>Why do some file types take longer to transfer than others?</source>
        <translation>Pourquoi certains types de fichiers sont-ils plus longs à transférer que d&apos;autres ?</translation>
    </message>
    <message>
        <source>Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo Certified device. 

Larger files might also take longer to transfer than smaller files.</source>
        <translation>Tavo Roam peut avoir besoin de convertir vos fichiers pour qu&apos;ils soient compatibles avec votre appareil certifié Tavo. 

Les fichiers volumineux peuvent aussi être plus longs à transférer que les petits.</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam a bien transféré vos vidéos sur votre CD/DVD. Vos choix seront enregistrés pour que le prochain transfert vers cet appareil soit plus rapide.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc into your Tavo Certified device and enjoy!</source>
        <translation>Pour regarder votre vidéo, insérez le disque dans votre appareil certifié Tavo. Bon visionnage !</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam a bien transféré vos vidéos sur votre clé USB. Vos choix seront enregistrés pour que le prochain transfert vers cet appareil soit plus rapide.</translation>
    </message>
    <message>
        <source>To watch your video, insert the USB drive into your Tavo Certified device and enjoy!</source>
        <translation>Pour regarder votre vidéo, branchez la clé USB sur votre appareil certifié Tavo. Bon visionnage !</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam a bien transféré vos vidéos sur votre ordinateur. Vos choix seront enregistrés pour que le prochain transfert vers cet appareil soit plus rapide.</translation>
    </message>
    <message>
        <source>Burning disc</source>
        <translation>Gravure du disque</translation>
    </message>
    <message>
        <source>Transferring to USB drive</source>
        <translation>Transfert vers la clé USB</translation>
    </message>
    <message>
        <source>Transferring to selected folder</source>
        <translation>Transfert vers le dossier choisi</translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation>Échec du transfert</translation>
    </message>
    <message>
        <source>Converting video %1 of %2</source>
        <translation>Conversion de la vidéo %1 sur %2</translation>
    </message>
    <message>
        <source>Transfer canceled.</source>
        <translation>Transfert annulé.</translation>
    </message>
    <message>
        <source>Error %1: There was an error with the file %2 and the file cannot be converted. The transfer cannot be completed.</source>
        <translation>Erreur %1 : une erreur s&apos;est produite avec le fichier %2, qui ne peut pas être converti. Le transfert ne peut pas aboutir.</translation>
    </message>
    <message>
        <source>Error: %1. There was an error with the file %2 and the file cannot be converted. 

Would you like to continue with transferring the remaing files? </source>
        <translation>Erreur : %1. Une erreur s&apos;est produite avec le fichier %2, qui ne peut pas être converti. 

Voulez-vous poursuivre le transfert des fichiers restants ? </translation>
    </message>
    <message>
        <source>Transferring videos %1 of %2</source>
        <translation>Transfert des vidéos : %1 sur %2</translation>
    </message>
    <message>
        <source>Transfer completed.</source>
        <translation>Transfert terminé.</translation>
    </message>
    <message>
        <source>If you choose to cancel the transfer process, your progress will be lost.</source>
        <translation>Si vous annulez le transfert, votre progression sera perdue.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer?</source>
        <translation>Voulez-vous vraiment annuler ce transfert ?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Downloading Tavo codecs</source>
        <translation>Téléchargement des codecs Tavo</translation>
    </message>
    <message>
        <source>Tavo Software must be updated to convert this video.</source>
        <translation>Le logiciel Tavo doit être mis à jour pour convertir cette vidéo.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>Fichiers %1</translation>
    </message>
    <message>
        <source>The disc in the drive holds data. Writing your videos erases everything on it. Erase the disc and continue?</source>
        <translation>Le disque dans le lecteur contient des données. L&apos;écriture de vos vidéos efface tout son contenu. Effacer le disque et continuer ?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>The work folder %1 does not have enough free space to convert these videos.  Please remove one or more videos or make room in the work folder to continue.</source>
        <translation>Le dossier de travail %1 n&apos;a pas assez d&apos;espace libre pour convertir ces vidéos.  Veuillez supprimer une ou plusieurs vidéos ou libérer de l&apos;espace dans le dossier de travail pour continuer.</translation>
    </message>
</context>
<context>
    <name>FileInfoModel</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Transfer Time</source>
        <translation>Temps estimé</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>Erreur de conversion</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Burning</source>
        <translation>Gravure</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>Transfert</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>TB</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
</context>
<context>
    <name>HelpChooseDialog</name>
    <message>
        <source>Help choose your device type</source>
        <translation>Aide au choix du type d&apos;appareil</translation>
    </message>
    <message>
        <source>The recommended option will be compatible with any Tavo Certified device.  If you are unsure which type of device you have, always choose the recommended option.</source>
        <translation>L&apos;option recommandée est compatible avec tous les appareils certifiés Tavo. Si vous ne savez pas quel type d&apos;appareil vous possédez, choisissez toujours l&apos;option recommandée.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more about Tavo Certified devices&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;En savoir plus sur les appareils certifiés Tavo&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>lecteur</translation>
    </message>
</context>
<context>
    <name>TransferFileThread</name>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>Le fichier %1 n&apos;existe plus.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Le fichier %1 ne peut pas être lu : %2.</translation>
    </message>
    <message>
        <source>The destination folder %1 does not exist.</source>
        <translation>Le dossier de destination %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The destination %1 cannot be written to.</source>
        <translation>Impossible d&apos;écrire dans la destination %1.</translation>
    </message>
    <message>
        <source>There is not enough free space on the destination to copy %1.</source>
        <translation>Il n&apos;y a pas assez d&apos;espace libre sur la destination pour copier %1.</translation>
    </message>
    <message>
        <source>The file %1 is too large for the file system of the destination.</source>
        <translation>Le fichier %1 est trop volumineux pour le système de fichiers de la destination.</translation>
    </message>
    <message>
        <source>Copying %1 to %2 failed: %3.</source>
        <translation>La copie de %1 vers %2 a échoué : %3.</translation>
    </message>
    <message>
        <source>The files could not be written to the disc.</source>
        <translation>Les fichiers n&apos;ont pas pu être écrits sur le disque.</translation>
    </message>
    <message>
        <source>No destination was chosen.</source>
        <translation>Aucune destination n&apos;a été choisie.</translation>
    </message>
    <message>
        <source>The file %1 changed while it was being transferred.</source>
        <translation>Le fichier %1 a été modifié pendant son transfert.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1 est un périphérique, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a file.</source>
        <translation>%1 est un tube, pas un fichier.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 est un dossier, pas un fichier.</translation>
    </message>
</context>
<context>
    <name>UnsupportedVideoDialog</name>
    <message>
        <source>Unsupported Video</source>
        <translation>Vidéo non prise en charge</translation>
    </message>
    <message>
        <source>We are sorry, but Tavo Roam does not support this file type</source>
        <translation>Désolé, Tavo Roam ne prend pas en charge ce type de fichier</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;En savoir plus&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VideoFileTranscoder</name>
    <message>
        <source>Downloading Tavo codecs...</source>
        <translation>Téléchargement des codecs Tavo...</translation>
    </message>
</context>
</TS>
