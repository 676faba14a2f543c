MODULE Brush1
  ! Brushtable CFG: Alias=[bd] ChannelMax0=[1000] ChannelMax1=[500] ChannelMax2=[1000] Comment0=[first] Comment1=[] Comment2=[] 
  PERS brushdata bd_A1{3}:=[[1,2,3],[4,5,6],[7,8,9]];
  ! Brushtable CFG: Alias=[bd] ChannelMax0=[1000] ChannelMax1=[500] ChannelMax2=[1000] Comment0=[first] Comment1=[] Comment2=[] 
  PERS brushdata bd_A2{3}:=[[10,20,30],[40,50,60],[70,80,90]];
  ! an ordinary comment
  PERS brushdata other{1}:=[[1,1,1]];

  PROC Main()
    UseBrushTab bd_A1\App:=1;
    UseBrushTab bd_A2\App:=2;
  ENDPROC
ENDMODULE
