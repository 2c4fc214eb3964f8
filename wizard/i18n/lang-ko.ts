<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name>::GetToolTip()</name>
    <message>
        <source>File path:	%1
File size:	%2
Resolution:	%3 x %4
Frame rate:	%5 fps</source>
        <translation>파일 경로:	%1
파일 크기:	%2
해상도:	%3 x %4
프레임 속도:	%5fps</translation>
    </message>
</context>
<context>
    <name>::SetFileSize()</name>
    <message>
        <source>%1 GB</source>
        <translation>%1GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1KB</translation>
    </message>
</context>
<context>
    <name>CommandLineArguments</name>
    <message>
        <source>Nothing was started: no arguments were given (a transfer needs -xfer and -id with a device number).</source>
        <translation>아무것도 시작되지 않았습니다: 인수가 없습니다 (전송에는 -xfer와 장치 번호가 있는 -id가 필요합니다).</translation>
    </message>
    <message>
        <source>Nothing was started: the option -xfer is missing.</source>
        <translation>아무것도 시작되지 않았습니다: -xfer 옵션이 없습니다.</translation>
    </message>
    <message>
        <source>Nothing was started: the option -id is missing.</source>
        <translation>아무것도 시작되지 않았습니다: -id 옵션이 없습니다.</translation>
    </message>
    <message>
        <source>Nothing was started: -id must be followed by a device number.</source>
        <translation>아무것도 시작되지 않았습니다: -id 다음에는 장치 번호가 와야 합니다.</translation>
    </message>
    <message>
        <source>Nothing was started: &quot;%1&quot; is not a device number (0 to 4294967295).</source>
        <translation>아무것도 시작되지 않았습니다: &quot;%1&quot;은(는) 장치 번호(0~4294967295)가 아닙니다.</translation>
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
        <translation>컴퓨터</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Click the link in the error message for more information</source>
        <translation>자세한 내용은 오류 메시지의 링크를 클릭하세요</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
</context>
<context>
    <name>FerrioController</name>
    <message>
        <source>DVD Player</source>
        <translation>DVD 플레이어</translation>
    </message>
    <message>
        <source>Blu-ray Player</source>
        <translation>Blu-ray 플레이어</translation>
    </message>
    <message>
        <source>TV</source>
        <translation>텔레비전</translation>
    </message>
    <message>
        <source>Playstation 3</source>
        <translation>Playstation 3</translation>
    </message>
    <message>
        <source>Mobile Phone</source>
        <translation>휴대폰</translation>
    </message>
    <message>
        <source>You can only perform one transfer at a time with Tavo Roam. Please finish or close the current transfer before proceeding.</source>
        <translation>Tavo Roam에서는 한 번에 하나의 전송만 할 수 있습니다. 계속하기 전에 현재 전송을 완료하거나 닫으세요.</translation>
    </message>
    <message>
        <source>Add Video Error</source>
        <translation>비디오 추가 오류</translation>
    </message>
    <message>
        <source>The file %1 is too large for a CD.</source>
        <translation>%1 파일은 CD에 담기에 너무 큽니다.</translation>
    </message>
    <message>
        <source>Files can&apos;t be added to the disc in the drive: only a disc written as ISO 9660 takes more files. Insert a blank disc.</source>
        <translation>드라이브의 디스크에 파일을 추가할 수 없습니다: ISO 9660으로 기록된 디스크만 파일을 더 추가할 수 있습니다. 빈 디스크를 넣으십시오.</translation>
    </message>
    <message>
        <source>There is no room left for the disc image in the folder %1.</source>
        <translation>%1 폴더에 디스크 이미지를 저장할 공간이 남아 있지 않습니다.</translation>
    </message>
    <message>
        <source>Image file drive %1</source>
        <translation>이미지 파일 드라이브 %1</translation>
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
        <translation>Tavo Roam™에 오신 것을 환영합니다</translation>
    </message>
    <message>
        <source>Tavo Roam™ makes it easy to watch your favorite videos on your DVD Player, Blu-ray Player, PlayStation® 3 or Digital Television by transferring them using a USB drive or by burning a disc.</source>
        <translation>Tavo Roam™을 사용하면 USB 드라이브로 전송하거나 디스크에 구워서 좋아하는 비디오를 DVD 플레이어, Blu-ray 플레이어, PlayStation® 3 또는 디지털 텔레비전에서 쉽게 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>Click &apos;Next&apos; to get started.</source>
        <translation>시작하려면 &apos;다음&apos;을 클릭하세요.</translation>
    </message>
    <message>
        <source>Choose your device type</source>
        <translation>장치 유형 선택</translation>
    </message>
    <message>
        <source>Which type of Tavo Certified device do you have?</source>
        <translation>어떤 유형의 Tavo 인증 장치를 가지고 계십니까?</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>권장</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Help me choose&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;PLACEHOLDER&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;선택 도움말&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Choose a transfer method</source>
        <translation>전송 방법 선택</translation>
    </message>
    <message>
        <source>How would you like to transfer your videos?</source>
        <translation>비디오를 어떻게 전송하시겠습니까?</translation>
    </message>
    <message>
        <source>Burn a CD/DVD</source>
        <translation>CD/DVD 굽기</translation>
    </message>
    <message>
        <source>USB Drive</source>
        <translation>USB 드라이브</translation>
    </message>
    <message>
        <source>Computer</source>
        <translation>컴퓨터</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;/tavo/windows/tavoroam/support/method/en&quot;&gt;&lt;span style=&quot;color:#2BB0DC;&quot;&gt;자세히 알아보기&lt;/span&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Add or remove videos</source>
        <translation>비디오 추가 또는 제거</translation>
    </message>
    <message>
        <source>Space remaining:</source>
        <translation>남은 공간:</translation>
    </message>
    <message>
        <source>No Drive</source>
        <translation>드라이브 없음</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Your USB drive/disc is full. Please remove one or more videos to continue.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;USB 드라이브 또는 디스크가 가득 찼습니다. 계속하려면 비디오를 하나 이상 제거하세요.&lt;/p&gt;&lt;p&gt;&lt;br/&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>출력 폴더</translation>
    </message>
    <message>
        <source>Total transfer time: </source>
        <translation>총 전송 시간: </translation>
    </message>
    <message>
        <source>Transferring videos</source>
        <translation>비디오 전송 중</translation>
    </message>
    <message>
        <source>Converting video</source>
        <translation>비디오 변환 중</translation>
    </message>
    <message>
        <source>Counting...</source>
        <translation>계산 중...</translation>
    </message>
    <message>
        <source>Transfer Complete</source>
        <translation>전송 완료</translation>
    </message>
    <message>
        <source>Tavo Roam™ has successfully transferred your videos to your disc/USB drive.  Your settings will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam™이 비디오를 디스크 또는 USB 드라이브로 전송했습니다. 다음에 이 장치로 더 빠르게 전송할 수 있도록 설정이 저장됩니다.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc/USB drive into your Tavo Certified device and enjoy!</source>
        <translation>비디오를 보려면 디스크 또는 USB 드라이브를 Tavo 인증 장치에 넣고 즐기세요!</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>METHOD</source>
        <translation>방법</translation>
    </message>
    <message>
        <source>VIDEOS</source>
        <translation>비디오</translation>
    </message>
    <message>
        <source>TRANSFER</source>
        <translation>전송</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>시작</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>No CD/DVD burner drive found.</source>
        <translation>CD/DVD 버너 드라이브를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>No USB drive found. Please insert USB drive.</source>
        <translation>USB 드라이브를 찾을 수 없습니다. USB 드라이브를 연결하세요.</translation>
    </message>
    <message>
        <source>There is no disc detected.  Please insert a disc or select another drive to continue.</source>
        <translation>디스크가 감지되지 않았습니다. 계속하려면 디스크를 넣거나 다른 드라이브를 선택하세요.</translation>
    </message>
    <message>
        <source>There is no USB drive detected.  Please insert a USB drive or select another drive to continue.</source>
        <translation>USB 드라이브가 감지되지 않았습니다. 계속하려면 USB 드라이브를 연결하거나 다른 드라이브를 선택하세요.</translation>
    </message>
    <message>
        <source>Unable to write to the disc that is inserted. Please insert another disc to continue.</source>
        <translation>넣은 디스크에 쓸 수 없습니다. 계속하려면 다른 디스크를 넣으세요.</translation>
    </message>
    <message>
        <source>Unable to write to the USB drive that is inserted. Please insert another USB drive to continue.</source>
        <translation>연결된 USB 드라이브에 쓸 수 없습니다. 계속하려면 다른 USB 드라이브를 연결하세요.</translation>
    </message>
    <message>
        <source>Your Disc is full.  Please insert another disc to continue.</source>
        <translation>디스크가 가득 찼습니다. 계속하려면 다른 디스크를 넣으세요.</translation>
    </message>
    <message>
        <source>Your USB Drive is full.  Please remove one or more videos to continue.</source>
        <translation>USB 드라이브가 가득 찼습니다. 계속하려면 비디오를 하나 이상 제거하세요.</translation>
    </message>
    <message>
        <source>Your drive is full.  Please remove one or more videos to continue.</source>
        <translation>드라이브가 가득 찼습니다. 계속하려면 비디오를 하나 이상 제거하세요.</translation>
    </message>
    <message>
        <source>Your USB drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your USB drive to continue.</source>
        <translation>USB 드라이브에 이 전송에 필요한 여유 공간이 부족합니다. 계속하려면 비디오를 하나 이상 제거하거나 USB 드라이브의 공간을 확보하세요.</translation>
    </message>
    <message>
        <source>Your drive does not have enough free space available for this transfer.  Please remove one or more videos or make room on your hard drive to continue.</source>
        <translation>드라이브에 이 전송에 필요한 여유 공간이 부족합니다. 계속하려면 비디오를 하나 이상 제거하거나 하드 드라이브의 공간을 확보하세요.</translation>
    </message>
    <message>
        <source>USB drive must be formatted %1.  Please insert another USB drive to continue.</source>
        <translation>USB 드라이브는 %1(으)로 포맷되어 있어야 합니다. 계속하려면 다른 USB 드라이브를 연결하세요.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>마침</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>If you choose to close window, your progress will be lost.</source>
        <translation>창을 닫으면 진행 상황이 사라집니다.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer and close window?</source>
        <translation>이 전송을 취소하고 창을 닫으시겠습니까?</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo HD Certified %1</source>
        <translation>Tavo HD 인증 %1을(를) 가지고 있는 경우에만 선택하세요</translation>
    </message>
    <message>
        <source>Only choose this if you have a Tavo 10 HD Certified %1</source>
        <translation>Tavo 10 HD 인증 %1을(를) 가지고 있는 경우에만 선택하세요</translation>
    </message>
    <message>
        <source>This choice will work with any Tavo Certified %1</source>
        <translation>이 선택은 모든 Tavo 인증 %1에서 작동합니다</translation>
    </message>
    <message>
        <source>Insert USB drive</source>
        <translation>USB 드라이브 연결</translation>
    </message>
    <message>
        <source>Save to selected folder</source>
        <translation>선택한 폴더에 저장</translation>
    </message>
    <message>
        <source>Estimated remaining time:</source>
        <translation>예상 남은 시간:</translation>
    </message>
    <message>
        <source>Select the output folder</source>
        <translation>출력 폴더 선택</translation>
    </message>
    <message>
        <source>Open Video</source>
        <translation>비디오 열기</translation>
    </message>
    <message>
        <source>Input files already in queue</source>
        <translation>입력 파일이 이미 대기열에 있음</translation>
    </message>
    <message>
        <source>Tavo Roam did not add the following input files because they are already in the queue:

%1</source>
        <translation>다음 입력 파일은 이미 대기열에 있으므로 Tavo Roam이 추가하지 않았습니다:

%1</translation>
    </message>
    <message>
        <source>Tavo Ferrio is unable to recognize the following files:</source>
        <translation>Tavo Ferrio가 다음 파일을 인식할 수 없습니다:</translation>
    </message>
    <message>
        <source>Error %1: Tavo Software must be updated to convert this video.</source>
        <translation>오류 %1: 이 비디오를 변환하려면 Tavo 소프트웨어를 업데이트해야 합니다.</translation>
    </message>
    <message>
        <source>Error %1: Can&apos;t download Tavo codec. Please check your internet connection and try again</source>
        <translation>오류 %1: Tavo 코덱을 다운로드할 수 없습니다. 인터넷 연결을 확인하고 다시 시도하세요</translation>
    </message>
    <message>
        <source>Invalid Files</source>
        <translation>잘못된 파일</translation>
    </message>
    <message>
        <source>Analyzing...</source>
        <translation>분석 중...</translation>
    </message>
    <message>
        <source>Analyzing... %1/%2</source>
        <translation>분석 중... %1/%2</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>파일 정보</translation>
    </message>
    <message>
        <source>Why do some file types take longer to transfer than others?</source>
        <translation>일부 파일 형식의 전송 시간이 더 오래 걸리는 이유는 무엇입니까?</translation>
    </message>
    <message>
        <source>Tavo Roam may need to convert your files to ensure that they are compatible with your Tavo Certified device. 

Larger files might also take longer to transfer than smaller files.</source>
        <translation>Tavo Roam은 파일이 Tavo 인증 장치와 호환되도록 변환해야 할 수도 있습니다. 

또한 큰 파일은 작은 파일보다 전송하는 데 시간이 더 오래 걸릴 수 있습니다.</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your CD/DVD. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam이 비디오를 CD/DVD로 전송했습니다. 다음에 이 장치로 더 빠르게 전송할 수 있도록 선택 사항이 저장됩니다.</translation>
    </message>
    <message>
        <source>To watch your video, insert the disc into your Tavo Certified device and enjoy!</source>
        <translation>비디오를 보려면 디스크를 Tavo 인증 장치에 넣고 즐기세요!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your USB Drive. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam이 비디오를 USB 드라이브로 전송했습니다. 다음에 이 장치로 더 빠르게 전송할 수 있도록 선택 사항이 저장됩니다.</translation>
    </message>
    <message>
        <source>To watch your video, insert the USB drive into your Tavo Certified device and enjoy!</source>
        <translation>비디오를 보려면 USB 드라이브를 Tavo 인증 장치에 연결하고 즐기세요!</translation>
    </message>
    <message>
        <source>Tavo Roam has successfully transferred your videos to your computer. Your choices will be stored to make transferring videos to this device quicker next time.</source>
        <translation>Tavo Roam이 비디오를 컴퓨터로 전송했습니다. 다음에 이 장치로 더 빠르게 전송할 수 있도록 선택 사항이 저장됩니다.</translation>
    </message>
    <message>
        <source>Burning disc</source>
        <translation>디스크 굽는 중</translation>
    </message>
    <message>
        <source>Transferring to USB drive</source>
        <translation>USB 드라이브로 전송 중</translation>
    </message>
    <message>
        <source>Transferring to selected folder</source>
        <translation>선택한 폴더로 전송 중</translation>
    </message>
    <message>
        <source>Transfer failed</source>
        <translation>전송 실패</translation>
    </message>
    <message>
        <source>Converting video %1 of %2</source>
        <translation>비디오 변환 중 (%1/%2)</translation>
    </message>
    <message>
        <source>Transfer canceled.</source>
        <translation>전송이 취소되었습니다.</translation>
    </message>
    <message>
        <source>Error %1: There was an error with the file %2 and the file cannot be converted. The transfer cannot be completed.</source>
        <translation>오류 %1: %2 파일에 오류가 있어 변환할 수 없습니다. 전송을 완료할 수 없습니다.</translation>
    </message>
    <message>
        <source>Error: %1. There was an error with the file %2 and the file cannot be converted. 

Would you like to continue with transferring the remaing files? </source>
        <translation>오류: %1. %2 파일에 오류가 있어 변환할 수 없습니다. 

나머지 파일을 계속 전송하시겠습니까? </translation>
    </message>
    <message>
        <source>Transferring videos %1 of %2</source>
        <translation>비디오 전송 중 (%1/%2)</translation>
    </message>
    <message>
        <source>Transfer completed.</source>
        <translation>전송이 완료되었습니다.</translation>
    </message>
    <message>
        <source>If you choose to cancel the transfer process, your progress will be lost.</source>
        <translation>전송을 취소하면 진행 상황이 사라집니다.</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel this transfer?</source>
        <translation>이 전송을 취소하시겠습니까?</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Downloading Tavo codecs</source>
        <translation>Tavo 코덱 다운로드 중</translation>
    </message>
    <message>
        <source>Tavo Software must be updated to convert this video.</source>
        <translation>이 비디오를 변환하려면 Tavo 소프트웨어를 업데이트해야 합니다.</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 파일</translation>
    </message>
    <message>
        <source>The disc in the drive holds data. Writing your videos erases everything on it. Erase the disc and continue?</source>
        <translation>드라이브의 디스크에 데이터가 있습니다. 비디오를 기록하면 디스크의 모든 내용이 지워집니다. 디스크를 지우고 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>The work folder %1 does not have enough free space to convert these videos.  Please remove one or more videos or make room in the work folder to continue.</source>
        <translation>작업 폴더 %1에 이 비디오를 변환할 여유 공간이 부족합니다.  계속하려면 비디오를 하나 이상 제거하거나 작업 폴더의 공간을 확보하십시오.</translation>
    </message>
</context>
<context>
    <name>FileInfoModel</name>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>진행률</translation>
    </message>
    <message>
        <source>Transfer Time</source>
        <translation>전송 시간</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>대기 중</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>진행 중</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>변환 오류</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>준비됨</translation>
    </message>
    <message>
        <source>Burning</source>
        <translation>굽는 중</translation>
    </message>
    <message>
        <source>Transferring</source>
        <translation>전송 중</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>완료됨</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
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
        <translation>실패</translation>
    </message>
</context>
<context>
    <name>HelpChooseDialog</name>
    <message>
        <source>Help choose your device type</source>
        <translation>장치 유형 선택 도움말</translation>
    </message>
    <message>
        <source>The recommended option will be compatible with any Tavo Certified device.  If you are unsure which type of device you have, always choose the recommended option.</source>
        <translation>권장 옵션은 모든 Tavo 인증 장치와 호환됩니다. 가지고 있는 장치의 유형을 잘 모르는 경우 항상 권장 옵션을 선택하세요.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more about Tavo Certified devices&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/profiles/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Tavo 인증 장치에 대해 자세히 알아보기&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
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
        <translation>드라이브</translation>
    </message>
</context>
<context>
    <name>TransferFileThread</name>
    <message>
        <source>The file %1 no longer exists.</source>
        <translation>%1 파일이 더 이상 없습니다.</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>%1 파일을 읽을 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>The destination folder %1 does not exist.</source>
        <translation>대상 폴더 %1이(가) 없습니다.</translation>
    </message>
    <message>
        <source>The destination %1 cannot be written to.</source>
        <translation>대상 %1에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>There is not enough free space on the destination to copy %1.</source>
        <translation>대상에 %1을(를) 복사할 여유 공간이 부족합니다.</translation>
    </message>
    <message>
        <source>The file %1 is too large for the file system of the destination.</source>
        <translation>%1 파일이 대상의 파일 시스템에 비해 너무 큽니다.</translation>
    </message>
    <message>
        <source>Copying %1 to %2 failed: %3.</source>
        <translation>%1을(를) %2(으)로 복사하지 못했습니다: %3.</translation>
    </message>
    <message>
        <source>The files could not be written to the disc.</source>
        <translation>파일을 디스크에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>No destination was chosen.</source>
        <translation>대상을 선택하지 않았습니다.</translation>
    </message>
    <message>
        <source>The file %1 changed while it was being transferred.</source>
        <translation>%1 파일이 전송되는 동안 변경되었습니다.</translation>
    </message>
    <message>
        <source>%1 is a device, not a file.</source>
        <translation>%1은(는) 파일이 아니라 장치입니다.</translation>
    </message>
    <message>
        <source>%1 is a pipe, not a file.</source>
        <translation>%1은(는) 파일이 아니라 파이프입니다.</translation>
    </message>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1은(는) 일반 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1은(는) 파일이 아니라 폴더입니다.</translation>
    </message>
</context>
<context>
    <name>UnsupportedVideoDialog</name>
    <message>
        <source>Unsupported Video</source>
        <translation>지원되지 않는 비디오</translation>
    </message>
    <message>
        <source>We are sorry, but Tavo Roam does not support this file type</source>
        <translation>죄송합니다. Tavo Roam은 이 파일 형식을 지원하지 않습니다</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;Learn more&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;/tavo/windows/tavoroam/support/filetype/en&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2BB0DC;&quot;&gt;자세히 알아보기&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>VideoFileTranscoder</name>
    <message>
        <source>Downloading Tavo codecs...</source>
        <translation>Tavo 코덱 다운로드 중...</translation>
    </message>
</context>
</TS>
