<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt">
<context>
    <name>client</name>
    <message>
        <source>The proxy holds from the next sign-in on.</source>
        <translation>O proxy aplica-se a partir do próximo início de sessão.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>No proxy</source>
        <translation>Sem proxy</translation>
    </message>
    <message>
        <source>HTTP</source>
        <translation>HTTP</translation>
    </message>
    <message>
        <source>SOCKS5</source>
        <translation>SOCKS5</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Name or address</source>
        <translation>Nome ou endereço</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Porta</translation>
    </message>
    <message>
        <source>1 to 65535</source>
        <translation>1 a 65535</translation>
    </message>
    <message>
        <source>User (optional)</source>
        <translation>Utilizador (opcional)</translation>
    </message>
    <message>
        <source>Password (optional)</source>
        <translation>Palavra-passe (opcional)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>Guardado.</translation>
    </message>
    <message>
        <source>The proxy could not be saved.</source>
        <translation>Não foi possível guardar o proxy.</translation>
    </message>
    <message>
        <source>Enter the proxy host.</source>
        <translation>Introduza o servidor proxy.</translation>
    </message>
    <message>
        <source>The proxy host is not a valid name or address.</source>
        <translation>O servidor proxy não é um nome ou endereço válido.</translation>
    </message>
    <message>
        <source>Enter the proxy port.</source>
        <translation>Introduza a porta do proxy.</translation>
    </message>
    <message>
        <source>Enter the user and password in their own fields, not in the host.</source>
        <translation>Introduza o utilizador e a palavra-passe nos respetivos campos, não no servidor.</translation>
    </message>
    <message>
        <source>Enter the host without http:// or socks5:// in front.</source>
        <translation>Introduza o servidor sem http:// ou socks5:// à frente.</translation>
    </message>
    <message>
        <source>Enter the port in its own field.</source>
        <translation>Introduza a porta no respetivo campo.</translation>
    </message>
    <message>
        <source>The port is a number from 1 to 65535.</source>
        <translation>A porta é um número de 1 a 65535.</translation>
    </message>
    <message>
        <source>Choose the kind of proxy.</source>
        <translation>Escolha o tipo de proxy.</translation>
    </message>
    <message>
        <source>Continue signing in in your browser</source>
        <translation>Continue o início de sessão no seu navegador</translation>
    </message>
    <message>
        <source>This desktop does not bring corvane links back to the client. Open the sign-on page below in a browser; when it shows the link back, paste it here.</source>
        <translation>Este ambiente de trabalho não devolve as ligações corvane ao cliente. Abra a página de início de sessão abaixo num navegador; quando esta mostrar a ligação de retorno, cole-a aqui.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Link from the sign-on page</source>
        <translation>Ligação da página de início de sessão</translation>
    </message>
    <message>
        <source>Paste the corvane:// link here</source>
        <translation>Cole aqui a ligação corvane://</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>This is not a corvane link.</source>
        <translation>Isto não é uma ligação corvane.</translation>
    </message>
    <message>
        <source>Single sign-on</source>
        <translation>Início de sessão único</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Rede</translation>
    </message>
    <message>
        <source>The client connects directly, without a proxy.</source>
        <translation>O cliente liga-se diretamente, sem proxy.</translation>
    </message>
    <message>
        <source>Switch enterprise</source>
        <translation>Mudar de empresa</translation>
    </message>
    <message>
        <source>Personal account</source>
        <translation>Conta pessoal</translation>
    </message>
    <message>
        <source>Corvane</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Nonce link</source>
        <translation>Ligação de utilização única</translation>
    </message>
    <message>
        <source>Meeting number:</source>
        <translation>Número da reunião:</translation>
    </message>
    <message>
        <source>Kick offline</source>
        <translation>Forçar fim de sessão</translation>
    </message>
    <message>
        <source>Result code of the forced logout:</source>
        <translation>Código de resultado do fim de sessão forçado:</translation>
    </message>
    <message>
        <source>Kick this session offline...</source>
        <translation>Forçar o fim desta sessão...</translation>
    </message>
    <message>
        <source>Change the privacy policy</source>
        <translation>Alterar a Política de Privacidade</translation>
    </message>
    <message>
        <source>Fail the next relogin</source>
        <translation>Fazer falhar o próximo reinício de sessão</translation>
    </message>
    <message>
        <source>Change the user information</source>
        <translation>Alterar as informações do utilizador</translation>
    </message>
    <message>
        <source>Open a nonce join link...</source>
        <translation>Abrir uma ligação de entrada de utilização única...</translation>
    </message>
    <message>
        <source>The account plugin could not be loaded: %1</source>
        <translation>Não foi possível carregar o plugin de conta: %1</translation>
    </message>
    <message>
        <source>Loading the account plugin...</source>
        <translation>A carregar o plugin de conta...</translation>
    </message>
    <message>
        <source>The sign-in window is not available.</source>
        <translation>A janela de início de sessão não está disponível.</translation>
    </message>
    <message>
        <source>Saved sign-ins could not be read; they are kept until the key that opens them is back.</source>
        <translation>Não foi possível ler os inícios de sessão guardados; ficam guardados até voltar a chave que os abre.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Aparência</translation>
    </message>
    <message>
        <source>The look changes at once.</source>
        <translation>A aparência muda de imediato.</translation>
    </message>
    <message>
        <source>Follow the desktop</source>
        <translation>Seguir o ambiente de trabalho</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Escuro</translation>
    </message>
    <message>
        <source>Developer tools</source>
        <translation>Ferramentas de programador</translation>
    </message>
    <message>
        <source>Controls of the built-in account service, for trying the client out. They play what a server would do.</source>
        <translation>Comandos do serviço de contas integrado, para experimentar o cliente. Simulam o que um servidor faria.</translation>
    </message>
    <message>
        <source>Libraries and licenses</source>
        <translation>Bibliotecas e licenças</translation>
    </message>
    <message>
        <source>Data folder</source>
        <translation>Pasta de dados</translation>
    </message>
    <message>
        <source>Not chosen yet</source>
        <translation>Ainda não escolhida</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Comunicar um problema</translation>
    </message>
    <message>
        <source>Tell us what happened through the feedback form in the sign-in window&apos;s menu, and attach the log file:</source>
        <translation>Conte-nos o que aconteceu no formulário de comentários do menu da janela de início de sessão e anexe o ficheiro de registo:</translation>
    </message>
    <message>
        <source>Public domain</source>
        <translation>Domínio público</translation>
    </message>
</context>
</TS>
