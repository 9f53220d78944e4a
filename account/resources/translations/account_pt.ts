<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>account</name>
    <message>
        <source>in meeting,cannot log in</source>
        <translation>Está numa reunião e não pode iniciar sessão agora.</translation>
    </message>
    <message>
        <source>Get SMS Code</source>
        <extracomment>Button beside the mobile number that sends a verification code by SMS.</extracomment>
        <translation>Obter código SMS</translation>
    </message>
    <message>
        <source>Stay Signed In</source>
        <extracomment>Check box under the login form: sign in automatically at the next start.</extracomment>
        <translation>Manter sessão iniciada</translation>
    </message>
    <message>
        <source>I agree to the</source>
        <extracomment>Footer of the home window, followed by the links &quot;User Agreement&quot;, &quot;and&quot;, &quot;Privacy Policy&quot;.</extracomment>
        <translation>Aceito o</translation>
    </message>
    <message>
        <source>SMS Code</source>
        <translation>Código SMS</translation>
    </message>
    <message>
        <source>password fomrat first</source>
        <extracomment>First password rule, shown beside the new password.</extracomment>
        <translation>8 a 64 caracteres</translation>
    </message>
    <message>
        <source>password fomrat second</source>
        <extracomment>Second password rule, shown beside the new password.</extracomment>
        <translation>Não apenas algarismos, apenas letras ou apenas símbolos</translation>
    </message>
    <message>
        <source>password fomrat third</source>
        <extracomment>Third password rule, shown beside the new password.</extracomment>
        <translation>Apenas letras, algarismos e os símbolos ~!@#$%^&amp;*?</translation>
    </message>
    <message>
        <source>verify code will send to</source>
        <extracomment>Followed by a blank, the calling code with &quot;+&quot;, a blank and the partly hidden mobile number.</extracomment>
        <translation>O código de verificação será enviado para</translation>
    </message>
    <message>
        <source>verify code will send to account mobile</source>
        <extracomment>Where the SMS goes when the account&apos;s mobile number is not known here.</extracomment>
        <translation>O código de verificação será enviado para o número de telemóvel desta conta</translation>
    </message>
    <message>
        <source>Cloud acceleration settings</source>
        <translation>Definições de aceleração na nuvem</translation>
    </message>
    <message>
        <source>Turn on cloud acceleration</source>
        <translation>Ativar a aceleração na nuvem</translation>
    </message>
    <message>
        <source>Please enter enterprise domain name</source>
        <translation>Introduza o domínio da empresa</translation>
    </message>
    <message>
        <source>Enterprise domain name cannot be empty</source>
        <translation>O domínio da empresa não pode estar vazio</translation>
    </message>
    <message>
        <source>Cloud acceleration address</source>
        <extracomment>Title, label and placeholder of the acceleration server field.</extracomment>
        <translation>Endereço de aceleração na nuvem</translation>
    </message>
    <message>
        <source>Link from an untrusted server ignored</source>
        <extracomment>Toast when a sign-in or join link names a server that is not one of the configured servers.</extracomment>
        <translation>Esta ligação aponta para um servidor em que o cliente não confia, por isso foi ignorada.</translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> segundos</translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> minutos</translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Unit written straight after a lock time number; the translation brings its own leading blank where the language wants one.</extracomment>
        <translation> horas</translation>
    </message>
    <message>
        <source>set password success</source>
        <translation>A sua palavra-passe foi definida.</translation>
    </message>
    <message>
        <source>please finish safe verify</source>
        <extracomment>Title of the dialog that shows the human check before a verification code is sent.</extracomment>
        <translation>Conclua a verificação de segurança</translation>
    </message>
    <message>
        <source>Account information has been updated, please log in again</source>
        <extracomment>Toast after the server changed the signed-in identity and the client signed out.</extracomment>
        <translation>As informações da sua conta foram atualizadas. Inicie sessão novamente.</translation>
    </message>
    <message>
        <source>set user name tip</source>
        <translation>Defina um nome de utilizador para que os outros participantes saibam quem é.</translation>
    </message>
    <message>
        <source>set password</source>
        <translation>Definir palavra-passe</translation>
    </message>
    <message>
        <source>enterprise need password</source>
        <translation>A sua empresa exige uma palavra-passe para esta conta. Defina uma para continuar.</translation>
    </message>
    <message>
        <source>login need password</source>
        <translation>Tem de definir uma palavra-passe para esta conta antes de poder iniciar sessão com ela.</translation>
    </message>
    <message>
        <source>Go to registration</source>
        <translation>Registar</translation>
    </message>
    <message>
        <source>Signin Failed</source>
        <translation>Falha ao iniciar sessão</translation>
    </message>
    <message>
        <source>Disagree and exit</source>
        <translation>Não aceitar e sair</translation>
    </message>
    <message>
        <source>privacy policy and user agreement start tip</source>
        <translation>Antes de utilizar o serviço, leia e aceite o</translation>
    </message>
    <message>
        <source>privacy policy and user agreement end tip</source>
        <translation>. Estes documentos explicam como os seus dados pessoais são recolhidos, utilizados e protegidos.</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed start tip</source>
        <extracomment>Followed by the links to the user agreement and the privacy policy.</extracomment>
        <translation>Atualizámos o</translation>
    </message>
    <message>
        <source>privacy policy and user agreement changed end tip</source>
        <extracomment>Follows the link to the privacy policy.</extracomment>
        <translation>. Leia-os com atenção e aceite-os para continuar a utilizar o serviço.</translation>
    </message>
    <message>
        <source>Signing In</source>
        <translation>A iniciar sessão...</translation>
    </message>
    <message>
        <source>Set Username</source>
        <translation>Definir nome de utilizador</translation>
    </message>
    <message>
        <source>Failed to get verification code</source>
        <extracomment>Toast when a second-factor code could not be sent; a code in parentheses may follow.</extracomment>
        <translation>Não foi possível obter o código de verificação</translation>
    </message>
    <message>
        <source>new enterprise</source>
        <extracomment>Badge of an enterprise never signed in to.</extracomment>
        <translation>Nova</translation>
    </message>
    <message>
        <source>last login</source>
        <extracomment>Badge of the enterprise signed in to last time.</extracomment>
        <translation>Último início de sessão</translation>
    </message>
    <message>
        <source>Select enterprise</source>
        <extracomment>Title of the enterprise selection page.</extracomment>
        <translation>Escolha a empresa em que quer iniciar sessão</translation>
    </message>
    <message>
        <source>default log in this enterpise</source>
        <extracomment>Check box on the enterprise selection page.</extracomment>
        <translation>Iniciar sempre sessão nesta empresa</translation>
    </message>
    <message>
        <source>bind account</source>
        <extracomment>Title of the WeChat binding page.</extracomment>
        <translation>Associar telemóvel</translation>
    </message>
    <message>
        <source>Phone Number</source>
        <extracomment>Placeholder of the mobile number field.</extracomment>
        <translation>N.º de telemóvel</translation>
    </message>
    <message>
        <source>bind and login</source>
        <extracomment>Button of the binding page.</extracomment>
        <translation>Associar e iniciar sessão</translation>
    </message>
    <message>
        <source>By Mobile</source>
        <extracomment>Title of the mobile-number login page.</extracomment>
        <translation>Entrar com o telemóvel</translation>
    </message>
    <message>
        <source>password</source>
        <extracomment>Tab: sign in with a password.</extracomment>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>Verification code</source>
        <extracomment>Tab: sign in with an SMS code.</extracomment>
        <translation>Código SMS</translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <extracomment>Link inside the password field.</extracomment>
        <translation>Esqueceu-se da palavra-passe?</translation>
    </message>
    <message>
        <source>Remembered sign-in is for another calling code</source>
        <extracomment>Toast when a remembered phone sign-in no longer fits the chosen calling code.</extracomment>
        <translation>Este início de sessão memorizado pertence a outro indicativo de país. Introduza a palavra-passe para iniciar sessão.</translation>
    </message>
    <message>
        <source>phone will auto register</source>
        <extracomment>Note under the SMS code sign-in.</extracomment>
        <translation>Os números não registados são registados automaticamente</translation>
    </message>
    <message>
        <source>new user register</source>
        <extracomment>Link to the registration page.</extracomment>
        <translation>Registar</translation>
    </message>
    <message>
        <source>Enterprise Sign In </source>
        <extracomment>Title of the enterprise login page.</extracomment>
        <translation>Início de sessão empresarial</translation>
    </message>
    <message>
        <source>get domain tip</source>
        <extracomment>Hint of the enterprise page, domain mode.</extracomment>
        <translation>Introduza o domínio da sua empresa</translation>
    </message>
    <message>
        <source>Domain Name</source>
        <extracomment>Placeholder of the enterprise domain field; the party domain follows it.</extracomment>
        <translation>Domínio da empresa</translation>
    </message>
    <message>
        <source>dont konw enterprise domain</source>
        <extracomment>Switches the enterprise page to e-mail mode.</extracomment>
        <translation>Não sabe o domínio? Use o e-mail da empresa</translation>
    </message>
    <message>
        <source>get email suffix tip</source>
        <extracomment>Hint of the enterprise page, e-mail mode.</extracomment>
        <translation>Introduza o endereço de e-mail da sua empresa</translation>
    </message>
    <message>
        <source>enterprise mailbox</source>
        <extracomment>Placeholder in e-mail mode of the enterprise page.</extracomment>
        <translation>E-mail da empresa</translation>
    </message>
    <message>
        <source>i konw enterprise domain</source>
        <extracomment>Switches the enterprise page back to domain mode.</extracomment>
        <translation>Iniciar sessão com o domínio da empresa</translation>
    </message>
    <message>
        <source>By Email</source>
        <extracomment>Title of the e-mail login page.</extracomment>
        <translation>Iniciar sessão com e-mail</translation>
    </message>
    <message>
        <source>Please use WeChat to scan the QR code to log in</source>
        <extracomment>Title above the QR code.</extracomment>
        <translation>Leia o código QR com o WeChat para iniciar sessão</translation>
    </message>
    <message>
        <source>Refresh QR code</source>
        <extracomment>Overlay on an expired QR code.</extracomment>
        <translation>Atualizar código QR</translation>
    </message>
    <message>
        <source>Scan code successfully</source>
        <extracomment>Overlay after the phone scanned the code.</extracomment>
        <translation>Código lido</translation>
    </message>
    <message>
        <source>confirm login in wechat</source>
        <extracomment>Overlay after a scan.</extracomment>
        <translation>Confirme o início de sessão no WeChat</translation>
    </message>
    <message>
        <source>Please enter enterprise account and password</source>
        <extracomment>Hint on the enterprise account page.</extracomment>
        <translation>Introduza a sua conta empresarial e a palavra-passe</translation>
    </message>
    <message>
        <source>Enterprise Account</source>
        <extracomment>Placeholder of the enterprise account field.
----------
Caption of the login-way button for enterprise accounts.</extracomment>
        <translation>Conta empresarial</translation>
    </message>
    <message>
        <source>Login Authentication</source>
        <extracomment>Title of the second-factor page.</extracomment>
        <translation>Verificação de sessão</translation>
    </message>
    <message>
        <source>Please enter %1&apos;s password</source>
        <extracomment>Second factor by password; %1 is the account.</extracomment>
        <translation>Introduza a palavra-passe de %1</translation>
    </message>
    <message>
        <source>Others</source>
        <extracomment>Divider above the buttons of the other ways to sign in.</extracomment>
        <translation>Ou iniciar sessão com</translation>
    </message>
    <message>
        <source>More</source>
        <extracomment>Tool tip of the title bar button that opens the menu.</extracomment>
        <translation>Mais</translation>
    </message>
    <message>
        <source>Switch environment</source>
        <extracomment>Menu entry of test builds: choose the sign-in service.</extracomment>
        <translation>Mudar de ambiente</translation>
    </message>
    <message>
        <source>Production environment</source>
        <extracomment>Sub-menu entry: the production sign-in service.</extracomment>
        <translation>Produção</translation>
    </message>
    <message>
        <source>Preproduction environment</source>
        <extracomment>Sub-menu entry: the pre-production sign-in service.</extracomment>
        <translation>Pré-produção</translation>
    </message>
    <message>
        <source>before login share screen</source>
        <extracomment>Bottom row of the home window: share a screen without signing in.</extracomment>
        <translation>Partilhar ecrã</translation>
    </message>
    <message>
        <source>wechat</source>
        <extracomment>Caption of the login-way button for signing in by scanning a QR code.</extracomment>
        <translation>Código QR</translation>
    </message>
    <message>
        <source>email box</source>
        <extracomment>Caption of the login-way button for e-mail sign-in.</extracomment>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Country or region code</source>
        <extracomment>Tool tip and screen-reader name of the calling-code box before the mobile number.</extracomment>
        <translation>Indicativo do país ou região</translation>
    </message>
    <message>
        <source>A sign-in is in progress, the link was not used and no longer works</source>
        <translation>Está a decorrer um início de sessão. A ligação não foi utilizada e deixou de ser válida: peça uma nova.</translation>
    </message>
    <message>
        <source>Invalid acceleration address</source>
        <translation>O endereço de aceleração na nuvem não é válido</translation>
    </message>
    <message>
        <source>Address holds a user name or password</source>
        <translation>Um endereço não pode conter um nome de utilizador nem uma palavra-passe; introduza apenas o anfitrião e a porta.</translation>
    </message>
    <message>
        <source>The code will be sent to the mobile number %1</source>
        <extracomment>Second factor by SMS; %1 is the calling code and the partly hidden mobile number.</extracomment>
        <translation>O código será enviado para o telemóvel %1</translation>
    </message>
    <message>
        <source>The code will be sent to the e-mail address %1</source>
        <extracomment>Second factor by e-mail; %1 is the partly hidden address.</extracomment>
        <translation>O código será enviado para o e-mail %1</translation>
    </message>
    <message>
        <source>The code will be sent to %1</source>
        <extracomment>Second factor of another kind; %1 is where the code goes.</extracomment>
        <translation>O código será enviado para %1</translation>
    </message>
</context>
<context>
    <name>common</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>And</source>
        <translation>e a</translation>
    </message>
    <message>
        <source>Browser Reload</source>
        <translation>Recarregar</translation>
    </message>
    <message>
        <source>Next Step</source>
        <translation>Seguinte</translation>
    </message>
    <message>
        <source>Offline Notification</source>
        <translation>Aviso de fim de sessão</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Palavra-passe</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation>Política de Privacidade</translation>
    </message>
    <message>
        <source>Proxy Server Address</source>
        <translation>Endereço do servidor proxy</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>User Agreement</source>
        <translation>Acordo de Utilizador</translation>
    </message>
    <message>
        <source>Cloud Account</source>
        <translation>Conta na nuvem</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Voltar</translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sessão</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Definições</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Video Customer Service</source>
        <translation>Apoio ao cliente por vídeo</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Comentários</translation>
    </message>
    <message>
        <source>Help Center</source>
        <translation>Centro de ajuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Join Meeting</source>
        <translation>Entrar numa reunião</translation>
    </message>
    <message>
        <source>Mobile</source>
        <translation>Telemóvel</translation>
    </message>
    <message>
        <source>Valid to %1</source>
        <translation>válidos até %1</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Alterar palavra-passe</translation>
    </message>
    <message>
        <source>Short number</source>
        <translation>Número curto</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Departamento</translation>
    </message>
    <message>
        <source>Create Enterprise</source>
        <translation>Criar empresa</translation>
    </message>
    <message>
        <source>Enterprise</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Plano</translation>
    </message>
    <message>
        <source>Edit Infomation</source>
        <translation>Editar informações</translation>
    </message>
    <message>
        <source>Sign Out</source>
        <translation>Terminar sessão</translation>
    </message>
    <message>
        <source>No Enterprise</source>
        <translation>Sem empresa</translation>
    </message>
    <message>
        <source>Licensed</source>
        <translation>Licenciado</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Gratuito</translation>
    </message>
    <message>
        <source>Large %1</source>
        <translation>Reuniões grandes, até %1,</translation>
    </message>
    <message>
        <source>Webinar %1</source>
        <translation>Webinars, até %1,</translation>
    </message>
    <message>
        <source>Unlimited minutes</source>
        <translation>Minutos ilimitados</translation>
    </message>
    <message>
        <source>Up to %1 participants,</source>
        <translation>Até %1 participantes. </translation>
    </message>
    <message>
        <source>Up to %1 participants,User can host meetings with %2 minutes</source>
        <translation>Até %1 participantes, reuniões de até %2 minutos</translation>
    </message>
    <message>
        <source>Personal Information</source>
        <extracomment>Entry of the settings window&apos;s side list.</extracomment>
        <translation>Informações pessoais</translation>
    </message>
</context>
<context>
    <name>ui_base</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Agree</source>
        <translation>Aceitar</translation>
    </message>
    <message>
        <source>Go to set</source>
        <translation>Ir para as definições</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>Reenviar</translation>
    </message>
    <message>
        <source>This Account does not exist</source>
        <translation>Esta conta não existe</translation>
    </message>
    <message>
        <source>Unable to connect to the server, check the server configuration or try again later</source>
        <translation>Não é possível ligar ao servidor. Verifique a configuração do servidor ou tente novamente mais tarde.</translation>
    </message>
    <message>
        <source>Clear all history</source>
        <translation>Limpar todo o histórico</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>A carregar...</translation>
    </message>
    <message>
        <source>Meeting ID</source>
        <translation>ID da reunião</translation>
    </message>
    <message>
        <source>Edit avatar</source>
        <translation>Editar avatar</translation>
    </message>
</context>
<context>
    <name>ui_business_unit</name>
    <message>
        <source>Knew</source>
        <translation>Entendi</translation>
    </message>
    <message>
        <source>Verification code error</source>
        <translation>Código de verificação incorreto</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Seguinte</translation>
    </message>
</context>
</TS>
